#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
} // namespace engine

namespace quillmere
{

class OutfitItem;
struct OutfitAssignmentSet;

// Lets the reader pick who they are in the story; each button gives its choice string (the values stories
// read from the variable "gender"). Above the buttons, each variant's character stands dressed as the
// story's assignments say: the first facing right, the others facing left.
class GenderChoiceDialog : public engine::Component
{
public:
    // The dialog of the open scene, else one made from "GenderChoiceDialog (Vesk)".
    static GenderChoiceDialog* GetCurrent();

    void Show();
    // Draws preview b from assignment set b under imagesTransform[b]: one layer per outfit set of the
    // set's character, the set's first item unless an assigned item shares a label with one of its items.
    void ShowCharacter(const std::vector<OutfitAssignmentSet>& assignmentSets);
    void OnButtonClicked(const std::string& choice);
    // Shows the item's picture at full story height; the image is off when the item has none.
    static void UpdateImage(engine::UiImage& image, const OutfitItem* item);
    bool IsShowing() const { return isShowing_; }

    engine::Event<const std::string&> ChoiceConfirmed;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Makes one layer image inside a preview.
    std::function<engine::UiImage&(engine::RectTransform& parent)> imagePrefab;
    // The previews' parents, one per variant.
    std::vector<engine::Handle<engine::RectTransform>> imagesTransform;

    void Awake() override;

    static void Describe(engine::Type<GenderChoiceDialog>& type) {}

private:
    void ShowPreview(engine::RectTransform& parent, const OutfitAssignmentSet& assignments, bool first);
    void ClearPreviews();

    bool isShowing_ = false;
};

} // namespace quillmere
