#pragma once

#include "text/engine/i18n_text.h"

namespace quillmere
{

// A label that shows only the first `Progress` share of its glyphs (0 nothing, 1 all): the typewriter
// reveal. It always draws over a transparent canvas.
class ProgressiveI18NText : public I18NText
{
public:
    float Progress() const { return progress_; }
    void SetProgress(float progress);

    void Update() override;

protected:
    void Render(RasterCanvas& canvas, glm::vec2 offset) override;

private:
    float progress_ = 0;
    float progressCache_ = 0;
};

} // namespace quillmere
