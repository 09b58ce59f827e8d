#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "playback/peers/behaviour_names.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class TextLabel;
class UiImage;
} // namespace engine

namespace quillmere
{

class CharacterBehaviour;

// The popup that tells the reader a character's behaviour rose or fell, shown until the reader taps it. It
// also knows the episode's behaviours by their own tag, and connects itself as engine::Port<BehaviourNames>.
class BehaviourDialog : public engine::Component, public BehaviourNames
{
public:
    static BehaviourDialog* Instance();

    void RegisterBehaviours(const std::vector<CharacterBehaviour*>& behaviours);
    bool TryGetItemByTag(const std::string& tag, CharacterBehaviour*& behaviour);
    // The registered behaviour, else none with an error line.
    CharacterBehaviour* GetBehaviourByTag(const std::string& tag);
    void LocalizeBehaviour(const std::string& id, const std::string& text) override;

    // A change below 0 is a fall; 0 and above a rise.
    void Show(const CharacterBehaviour& behaviour, std::int32_t change, const std::string& label);
    void Hide();
    void OnClick();
    bool IsShown() const;
    // The line for a rise or a fall: the UI string's format with the label and the colour as RRGGBB.
    static std::string Line(bool fall, const std::string& label, glm::vec4 colour);

    // Set by the view before the dialog wakes.
    engine::CanvasGroup* canvasGroup = nullptr;
    std::vector<engine::UiImage*> emojiImageComponents;
    engine::TextLabel* textComponent = nullptr;
    // Drawn in the colour of the change, around the pictures.
    std::vector<engine::UiImage*> accentImages;
    glm::vec4 positiveColor{0.25f, 0.78f, 0.55f, 1};
    glm::vec4 negativeColor{1.0f, 0.45f, 0.42f, 1};

    engine::Event<> Clicked;

    void Awake() override;
    void OnDestroy() override;

private:
    // Behaviours read since the last look-up join the registry first.
    void RegisterReadBehaviours();

    std::map<std::string, CharacterBehaviour*, std::less<>> behavioursByTag_;
    std::vector<const CharacterBehaviour*> known_;
};

} // namespace quillmere
