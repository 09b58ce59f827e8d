/*
 * Looks up behaviours by their own tag and fills, shows and hides the popup that reports a score
 * change. Awake publishes the dialog through both a file-local pointer and the port, and OnDestroy
 * withdraws it from both. Look-ups by tag, including those made for translation, first pull newly
 * read behaviours from the gameplay manager's tags, so callers need not register them beforehand.
 * Show chooses pictures, colour and text by the sign of the change. A tap only raises Clicked;
 * OnClick does not hide the popup itself.
 */
#include "playback/moods/behaviour_dialog.h"

#include "core/logging/smart_debug.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/moods/character_behaviour.h"
#include "text/engine/ui_strings.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace quillmere
{
namespace
{
BehaviourDialog*& Current()
{
    static BehaviourDialog* current = nullptr;
    return current;
}

int Channel(float value)
{
    // Clamping first keeps the result within 0 to 255, so each channel fits two hex digits in
    // Line: 0.25 gives 63.75, rounds to 64 and prints as 40.
    return int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

BehaviourDialog* BehaviourDialog::Instance()
{
    return Current();
}

void BehaviourDialog::Awake()
{
    Current() = this;
    engine::Port<BehaviourNames>::Connect(this);
    Hide();
}

void BehaviourDialog::OnDestroy()
{
    // Another dialog may have taken the pointer in its own Awake, and destroying this one must not
    // clear that.
    if (Current() == this)
        Current() = nullptr;
    engine::Port<BehaviourNames>::Disconnect(this);
}

void BehaviourDialog::RegisterBehaviours(const std::vector<CharacterBehaviour*>& behaviours)
{
    for (CharacterBehaviour* behaviour : behaviours)
    {
        if (!behaviour)
        {
            engine::Log::Error("[BehaviourDialog.RegisterBehaviours] Behaviour is null.");
            continue;
        }
        // Remembered by pointer, not by tag: a behaviour whose tag was taken over by another still
        // counts as known, so RegisterReadBehaviours does not offer it again on every look-up.
        if (std::ranges::find(known_, behaviour) == known_.end())
            known_.push_back(behaviour);
        const std::string& full = behaviour->EntityTagText;
        const auto first = full.find(':');
        const auto second = first == std::string::npos ? std::string::npos : full.find(':', first + 1);
        // The key is the part between the first and second colon: "characterbehaviour:trust" gives
        // "trust". Without a second colon the count is still huge, so substr runs to the end of
        // the text. A tag with no colon is filed under the empty key.
        const std::string key =
            first == std::string::npos ? std::string() : full.substr(first + 1, second - first - 1);
        // A second behaviour with the same key is reported but still replaces the first.
        // Registering the same object again is silent.
        if (auto found = behavioursByTag_.find(key);
            found != behavioursByTag_.end() && found->second != behaviour)
            engine::Log::Error(
                "[BehaviourDialog.RegisterBehaviours] Registering behaviour with existing tag: '" + key +
                "'");
        behavioursByTag_[key] = behaviour;
    }
}

void BehaviourDialog::RegisterReadBehaviours()
{
    // Without a gameplay manager or its tags nothing is collected and the registry stays as it is.
    std::vector<CharacterBehaviour*> fresh;
    if (auto* manager = GameplayManager::Instance())
        if (TagReferenceManager* tags = manager->TagManager())
            for (CharacterBehaviour* behaviour : tags->GetOfType<CharacterBehaviour>())
                if (std::ranges::find(known_, behaviour) == known_.end())
                    fresh.push_back(behaviour);
    if (!fresh.empty())
        RegisterBehaviours(fresh);
}

bool BehaviourDialog::TryGetItemByTag(const std::string& tag, CharacterBehaviour*& behaviour)
{
    RegisterReadBehaviours();
    auto found = behavioursByTag_.find(tag);
    // Written on a miss too, so a pointer the caller held before never passes for a result.
    behaviour = found == behavioursByTag_.end() ? nullptr : found->second;
    return behaviour != nullptr;
}

CharacterBehaviour* BehaviourDialog::GetBehaviourByTag(const std::string& tag)
{
    CharacterBehaviour* behaviour = nullptr;
    if (TryGetItemByTag(tag, behaviour))
        return behaviour;
    engine::Log::Error("[BehaviourDialog.GetBehaviourByTag] Can't find behaviour with tag '" + tag + "'");
    return nullptr;
}

void BehaviourDialog::LocalizeBehaviour(const std::string& id, const std::string& text)
{
    const auto dot = id.find('.');
    // Only the first dot cuts: "CHAR_BEHAVIOUR.trust" gives "trust", and later dots stay in the
    // tag. An id without a dot is taken whole as the tag.
    const std::string tag = dot == std::string::npos ? id : id.substr(dot + 1);
    if (CharacterBehaviour* behaviour = GetBehaviourByTag(tag))
        behaviour->SetStandardText(text);
    else
        SmartDebug::LogError("[BehaviourDialog.LocalizeBehaviour] Can't find behaviour with tag '" + id +
                             "' to localize.");
}

std::string BehaviourDialog::Line(bool fall, const std::string& label, glm::vec4 colour)
{
    // Used when no UI strings are connected or they have no text for the key. Translations get the
    // same two arguments, {0} for the label and {1} for the colour.
    std::string format = "{0}{1}";
    if (auto* strings = engine::Port<UiStrings>::Get())
        if (auto translated = strings->Get(fall ? "__BehaviourChangeNegative" : "__BehaviourChangePositive"))
            format = *translated;
    // Alpha is left out. The default negative colour (1.0, 0.45, 0.42) becomes FF736B.
    const std::string hex =
        fmt::format("{:02X}{:02X}{:02X}", Channel(colour.r), Channel(colour.g), Channel(colour.b));
    // The format is only known at run time, so a malformed placeholder in a translation throws
    // here. The fallback still yields the label and the colour.
    try
    {
        return fmt::format(fmt::runtime(format), label, hex);
    }
    catch (const fmt::format_error&)
    {
        return label + hex;
    }
}

void BehaviourDialog::Show(const CharacterBehaviour& behaviour, std::int32_t change, const std::string& label)
{
    const bool fall = change < 0;
    for (engine::UiImage* image : emojiImageComponents)
        if (image)
        {
            image->SetSprite(fall ? behaviour.NegativeSprite : behaviour.PositiveSprite);
            // An image without a sprite for this direction is switched off, and the next Show that
            // has one switches it on again.
            image->SetEnabled(image->GetSprite() != nullptr);
        }
    const glm::vec4 colour = fall ? negativeColor : positiveColor;
    for (engine::UiImage* image : accentImages)
        if (image)
            image->SetColour(colour);
    if (textComponent)
        textComponent->SetText(Line(fall, label, colour));
    if (canvasGroup)
        CanvasGroupExtensions::Show(*canvasGroup, true, false);
}

void BehaviourDialog::Hide()
{
    if (canvasGroup)
        CanvasGroupExtensions::Show(*canvasGroup, false, false);
}

bool BehaviourDialog::IsShown() const
{
    return canvasGroup && canvasGroup->Alpha() > 0 && canvasGroup->BlocksRaycasts();
}

void BehaviourDialog::OnClick()
{
    Clicked.Raise();
}

} // namespace quillmere
