#include "playback/gender/gender_choice_dialog.h"

#include "core/util/canvas_group_extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"

namespace quillmere
{

GenderChoiceDialog* GenderChoiceDialog::GetCurrent()
{
    if (auto* found = engine::SceneManager::FindObjectOfType<GenderChoiceDialog>(true))
        return found;
    if (engine::GameObject* made = engine::Prefabs::Instantiate("GenderChoiceDialog (Vesk)"))
        return made->GetComponentInChildren<GenderChoiceDialog>(true);
    return nullptr;
}

void GenderChoiceDialog::Awake()
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
}

void GenderChoiceDialog::Show()
{
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Show(*group);
    isShowing_ = true;
}

void GenderChoiceDialog::OnButtonClicked(const std::string& choice)
{
    if (!isShowing_)
        return;
    isShowing_ = false;
    ChoiceConfirmed.Raise(choice);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
}

} // namespace quillmere
