/*
 * Draws part of a label's glyphs and redraws when the progress differs from the value last
 * recorded.
 */
#include "text/engine/progressive_i18n_text.h"

namespace quillmere
{

void ProgressiveI18NText::SetProgress(float progress)
{
    progress_ = progress;
    if (progress_ != progressCache_)
        MarkGraphicDirty();
}

void ProgressiveI18NText::Update()
{
    if (progress_ != progressCache_)
    {
        MarkGraphicDirty();
        progressCache_ = progress_;
    }
    I18NText::Update();
}

void ProgressiveI18NText::Render(RasterCanvas& canvas, glm::vec2 offset)
{
    canvas.Clear(glm::u8vec4(0));
    // Recording the value being drawn keeps the next Update from marking the image dirty again for
    // it.
    progressCache_ = progress_;
    if (const auto* result = FormatterResult())
        TextFormatter::DrawPartial(*result, canvas, progress_, offset);
}

} // namespace quillmere
