/*
 * Runs the dialog in which the reader picks a variant, and draws each variant's figure as a stack
 * of outfit layers. ShowCharacter fills the previews, Show reveals the dialog, and OnButtonClicked
 * raises ChoiceConfirmed, hides the dialog and drops the pictures. isShowing_ ties these together:
 * a click counts between Show and the first choice, and not otherwise. Layer images stay under
 * their parents and are used again by the next ShowCharacter.
 */
#include "playback/gender/gender_choice_dialog.h"

#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/redraw.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "playback/characters/vesk_character.h"
#include "playback/sprites/sprite_dialog.h"
#include "playback/wardrobe/outfit_commands.h"
#include "playback/wardrobe/outfit_item.h"

#include <cmath>

namespace quillmere
{

GenderChoiceDialog* GenderChoiceDialog::GetCurrent()
{
    if (auto* found = engine::SceneManager::FindObjectOfType<GenderChoiceDialog>(true))
        return found;
    if (engine::GameObject* made = engine::Prefabs::Instantiate("GenderChoiceDialog (Vesk)"))
        return made->GetComponentInChildren<GenderChoiceDialog>(true);
    // Reached when the scene has no dialog and none could be made from the prefab, so callers must
    // be ready for null.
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

void GenderChoiceDialog::ShowCharacter(const std::vector<OutfitAssignmentSet>& assignmentSets)
{
    for (std::size_t b = 0; b < assignmentSets.size(); ++b)
    {
        // With three sets and two parents, the third set is logged and passed over while the first
        // two are still drawn.
        engine::RectTransform* parent = b < imagesTransform.size() ? imagesTransform[b].Get() : nullptr;
        if (!parent)
        {
            SmartDebug::LogError("[GenderChoiceDialog.ShowCharacter] No place for preview " +
                                 std::to_string(b) + ".");
            continue;
        }
        ShowPreview(*parent, assignmentSets[b], b == 0);
    }
    engine::Redraw::Request();
}

void GenderChoiceDialog::ShowPreview(engine::RectTransform& parent, const OutfitAssignmentSet& assignments,
                                     bool first)
{
    // The layers already under the parent are used again, so that a second choice does not stack a
    // second figure over the first.
    std::vector<engine::UiImage*> images;
    for (std::size_t c = 0; c < parent.Owner().ChildCount(); ++c)
        if (auto* image = parent.Owner().Child(c).GetComponent<engine::UiImage>();
            image && !image->Owner().IsDestroyed())
            images.push_back(image);
    const VeskCharacter* character = assignments.character;
    const std::size_t count = character ? character->OutfitSets().size() : 0;
    // Matches the number of layers to the outfit sets: with five images and seven sets two are
    // made, with three sets the last two are destroyed. No character means a count of 0, which
    // removes them all. Without imagePrefab there may be fewer images than sets, so the loop below
    // runs over the images.
    while (images.size() < count && imagePrefab)
        images.push_back(&imagePrefab(parent));
    while (images.size() > count)
    {
        engine::GameObject::Destroy(images.back()->Owner());
        images.pop_back();
    }
    if (!character)
        return;
    const auto assigned = assignments.Items();
    for (std::size_t i = 0; i < images.size(); ++i)
    {
        const OutfitItemSet* set = character->OutfitSets()[i];
        const OutfitItem* item = set && !set->OutfitItems.empty() ? set->OutfitItems.front() : nullptr;
        if (set)
            for (const auto& [assignedSet, assignedItem] : assigned)
                for (const OutfitItem* own : set->OutfitItems)
                    if (own && own->Label == assignedItem->Label)
                    {
                        // Leaves just the innermost loop. The search goes on through the remaining
                        // assignments, so if several match this set, the last one wins.
                        item = assignedItem;
                        break;
                    }
        if (!item)
            SmartDebug::LogError("Couldn't find matching outfit item, tag: '" +
                                 (set && !set->OutfitItems.empty() && set->OutfitItems.front()
                                      ? set->OutfitItems.front()->Tag
                                      : std::string()) +
                                 "'.");
        UpdateImage(*images[i], item);
        const bool facesRight = set && set->FacesRight;
        // The first figure must face right and the others left, so a layer is flipped when its art
        // faces the wrong way. Art facing left gets a negative x scale in the first preview and a
        // positive one in the rest.
        const bool mirrored = first ? !facesRight : facesRight;
        engine::RectTransform& rect = images[i]->Rect();
        const glm::vec3 scale = rect.LocalScale();
        // The absolute value matters because images are reused: a layer left at -1 by an earlier
        // call would otherwise be flipped back to 1 instead of staying mirrored.
        rect.SetLocalScale({std::abs(scale.x) * (mirrored ? -1.0f : 1.0f), scale.y, scale.z});
    }
}

void GenderChoiceDialog::UpdateImage(engine::UiImage& image, const OutfitItem* item)
{
    std::shared_ptr<engine::Sprite> sprite = item && item->DeferredSprite ? item->Sprite() : nullptr;
    // An enabled image without a sprite would draw as a plain coloured box.
    image.SetEnabled(sprite != nullptr);
    image.SetSprite(sprite);
    SpriteDialog::FixSizing(image);
    // The image holds the picture while it shows it; once the dialog lets it go, so does memory.
    if (sprite)
        item->DeferredSprite->Release();
}

// Empties the layers without destroying them, so that ShowPreview finds them again.
void GenderChoiceDialog::ClearPreviews()
{
    for (const auto& parent : imagesTransform)
        if (engine::RectTransform* rect = parent.Get())
            for (std::size_t c = 0; c < rect->Owner().ChildCount(); ++c)
                if (auto* image = rect->Owner().Child(c).GetComponent<engine::UiImage>())
                {
                    image->SetSprite(nullptr);
                    image->SetEnabled(false);
                }
}

void GenderChoiceDialog::OnButtonClicked(const std::string& choice)
{
    if (!isShowing_)
        return;
    // Cleared before the event is raised, so that a second tap, or a click caused by a handler,
    // cannot confirm another choice.
    isShowing_ = false;
    ChoiceConfirmed.Raise(choice);
    if (auto* group = canvasGroup.Get())
        CanvasGroupExtensions::Hide(*group);
    // Hidden at once: the variants' pictures go with it.
    ClearPreviews();
}

} // namespace quillmere
