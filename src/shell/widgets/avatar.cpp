/*
 * Keeps one of three faces visible on a round disc: the picture, the name's initial, or a person
 * icon. The picture wins over the initial, and the initial over the icon. SetName and SetPicture
 * each reapply that order from the stored flag and the label's text, so they may be called in
 * either order and repeatedly. AvatarOf builds the parts and fills in the handles both rely on.
 */
#include "shell/widgets/avatar.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "text/engine/i18n_text.h"
#include "text/engine/initial_letter.h"
#include "text/widgets/icon.h"
#include "text/widgets/label.h"
#include "text/widgets/theme.h"

#include <array>
#include <cstdint>

namespace quillmere
{

glm::vec4 Avatar::ColourFor(const std::string& name)
{
    // Warm and cool tones of the theme's family; ink reads on each at more than 4.5:1.
    static constexpr std::array<glm::vec4, 6> Colours{
        glm::vec4{1.000f, 0.478f, 0.388f, 1}, // coral
        glm::vec4{0.169f, 0.702f, 0.659f, 1}, // teal
        glm::vec4{0.980f, 0.784f, 0.298f, 1}, // amber
        glm::vec4{0.667f, 0.576f, 0.933f, 1}, // violet
        glm::vec4{0.914f, 0.553f, 0.690f, 1}, // rose
        glm::vec4{0.490f, 0.741f, 0.941f, 1}, // sky
    };
    // FNV-1a: the same name, the same colour, on every device.
    std::uint32_t hash = 2166136261u;
    // The bytes are read as unsigned, since a signed char would turn those above 127 negative and
    // change the hash between platforms. The product wraps at 32 bits, which is well defined for
    // this type.
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    // The hash picks one of six entries. The name "a" hashes to 3826002220, which leaves 4 and
    // gives rose; an empty name keeps the starting value, which leaves 1 and gives teal. Adding,
    // removing or reordering colours changes the colour of existing names.
    return Colours[hash % Colours.size()];
}

void Avatar::SetName(const std::string& name)
{
    const std::string initial = InitialLetter(name);
    if (auto* label = letter.Get())
    {
        // The text is set even while a picture hides the label, because SetPicture reads it to
        // decide what to show once the picture is taken away.
        label->SetText(initial);
        label->Owner().SetActive(!showsPicture_ && !initial.empty());
    }
    if (auto* icon = person.Get())
        icon->Owner().SetActive(!showsPicture_ && initial.empty());
    // The colour comes from the whole name, not the initial, so two names starting with the same
    // letter can differ. A name without a letter gets the neutral colour behind the icon.
    if (auto* image = disc.Get())
        image->SetColour(initial.empty() ? widgets::CurrentTheme().colours.raisedHigh : ColourFor(name));
}

void Avatar::SetPicture(const std::shared_ptr<const engine::Sprite>& sprite)
{
    showsPicture_ = static_cast<bool>(sprite);
    if (auto* image = picture.Get())
    {
        image->SetSprite(sprite);
        image->Owner().SetActive(showsPicture_);
    }
    if (auto* label = letter.Get())
        label->Owner().SetActive(!showsPicture_ && !label->Text().empty());
    if (auto* icon = person.Get())
    {
        // The label's text stands in for the name, which is not stored. An empty or missing label
        // leads to the person icon.
        const bool lettered = letter && !letter->Text().empty();
        icon->Owner().SetActive(!showsPicture_ && !lettered);
    }
}

// All measures follow from `side`. At 64 units the corner radius is 32, the letter 32 and the icon
// about 39.7 units.
widgets::Piece<Avatar> AvatarOf(float side)
{
    return widgets::Piece<Avatar>(
        [side](engine::RectTransform& parent) -> Avatar&
        {
            using namespace widgets;
            const Theme& theme = CurrentTheme();
            auto& rect = NewRect("Avatar", parent);
            auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
            element.SetPreferredWidth(side);
            element.SetPreferredHeight(side);
            element.SetMinWidth(side);
            element.SetMinHeight(side);
            auto& avatar = rect.Owner().AddComponent<Avatar>();
            auto& disc = rect.Owner().AddComponent<engine::UiImage>();
            // A radius of half the side turns the sliced square into a disc. The sprite takes
            // whole units, so an odd side rounds down: 45 gives 22.
            disc.SetSprite(theme.Rounded(static_cast<int>(side / 2)));
            disc.SetType(engine::UiImage::Type::Sliced);
            disc.SetColour(theme.colours.raisedHigh);
            // Neither the disc nor the picture takes raycasts, so they do not block a tap meant
            // for a control around the avatar.
            disc.SetRaycastTarget(false);
            avatar.disc = disc;

            const LabelStyle ink{.size = side * 0.5f,
                                 .colour = theme.colours.onAccent,
                                 .alignment = engine::Alignment::MiddleCentre,
                                 .readingEdge = false,
                                 .lineHeight = 1.0f};
            auto& letter = MakeLabel(rect, "", ink);
            letter.Owner().SetName("Initial");
            avatar.letter = letter;
            auto& person = MakeIcon(rect, "person", side * 0.62f, theme.colours.textMuted);
            RectOf(person.Owner()).Stretch();
            person.SetAlignment(engine::Alignment::MiddleCentre);
            avatar.person = person;

            // The picture, clipped to the disc.
            auto& frame = NewRect("Frame", rect);
            // The mask sits on a parent of the picture, so a square sprite is cut round whatever
            // its own shape.
            frame.Owner().AddComponent<engine::RectMask>().SetCornerRadius(side / 2);
            auto& pictureRect = NewRect("Picture", frame);
            auto& image = pictureRect.Owner().AddComponent<engine::UiImage>();
            image.SetRaycastTarget(false);
            avatar.picture = image;
            // Picture and letter start inactive and the person stays on, which matches an avatar
            // with no name and no picture, so it looks right before either setter is called.
            pictureRect.Owner().SetActive(false);
            letter.Owner().SetActive(false);
            return avatar;
        });
}

} // namespace quillmere
