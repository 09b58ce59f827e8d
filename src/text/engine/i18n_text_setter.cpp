/*
 * Passes an input field's changes on to a label, and fills a parent with template-made labels over
 * several frames.
 */
#include "text/engine/i18n_text_setter.h"

#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void I18NTextSetter::Awake()
{
    auto* field = inputField.Get();
    if (!field)
        return;
    changed_ = field->OnValueChanged.Subscribe(
        [this](const std::string& value)
        {
            // The label is looked up at each event, so a missing one is simply skipped.
            if (auto* label = destinationText.Get())
                label->SetText(value);
        });
}

void I18NTesting::Start()
{
    StartRoutine(MakeCopies());
}

engine::Routine I18NTesting::MakeCopies()
{
    for (int made = 0; made < quantity; ++made)
    {
        // Checked on every turn, since the target may go while the routine waits.
        auto* target = targetTransform.Get();
        if (!target || !labelTemplate)
            co_return;
        labelTemplate(*target);
        if ((made + 1) % CopiesPerFrame == 0)
            co_await engine::NextFrame{};
    }
}

} // namespace quillmere
