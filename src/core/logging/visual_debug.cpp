/*
 * Turns engine log lines into marked-up text on screen labels. The sink set up on enabling hands
 * each line to the main thread, where Append drops warnings and rewrites the labels with the grown
 * text, until disabling cancels the sink. ToggleShow stands apart from this path and changes only
 * the canvas group and the button's caption.
 */
#include "core/logging/visual_debug.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/base/log.h"
#include "engine/base/main_thread.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_label.h"

#include <string>

namespace quillmere
{

void VisualDebug::OnEnable()
{
    engine::SceneManager::DontDestroyOnLoad(Owner());
    // Lines may come from any thread; the labels change on the main thread.
    sink_ = engine::Log::AddSink(
        [self = engine::Handle<VisualDebug>(this)](engine::LogLevel level, std::string_view message)
        {
            // The task runs after the sink has returned, so it owns a copy of the line and looks
            // the overlay up again through its handle, which may be empty by then.
            engine::MainThread::Post(
                [self, level, line = std::string(message)]
                {
                    if (auto* overlay = self.Get())
                        overlay->Append(level, line);
                });
        });
    engine::Log::Info("Visual log initialised.");
}

void VisualDebug::OnDisable()
{
    sink_.Cancel();
}

void VisualDebug::Append(engine::LogLevel level, std::string_view message)
{
    if (level == engine::LogLevel::Warning || textComponents.empty())
        return;
    std::string line(message);
    if (level == engine::LogLevel::Error)
        line = "<color=#ff0000>" + line + "</color>";
    // The first label's own text is the history; there is no other buffer. If that label is gone,
    // the others restart from this line alone.
    auto* first = textComponents.front().Get();
    const std::string text = (first ? first->Text() : std::string()) + "\n<color=#fff>{*}</color>    " + line;
    for (const auto& label : textComponents)
        if (auto* shown = label.Get())
            shown->SetText(text);
}

void VisualDebug::ToggleShow()
{
    auto* group = canvasGroup.Get();
    if (!group)
        return;
    const bool shown = group->Alpha() > 0;
    if (shown)
        CanvasGroupExtensions::Hide(*group);
    else
        CanvasGroupExtensions::Show(*group);
    if (auto* button = hideButtonText.Get())
        button->SetText(shown ? "Show" : "Hide");
}

} // namespace quillmere
