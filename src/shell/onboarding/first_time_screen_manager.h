#pragma once

#include "engine/base/object.h"
#include "shell/startup/first_screens.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class CanvasGroup;
class Dropdown;
class RectTransform;
class UiImage;
} // namespace engine

namespace quillmere
{

class I18NText;
class FirstTimeScreenManager;
class QuickStartScreenManager;

// One gender choice of the first run.
class GenderButton : public engine::Component
{
public:
    static constexpr float HighlightSeconds = 0.4f;

    std::string genderTag;
    engine::Handle<FirstTimeScreenManager> manager;
    engine::Handle<engine::UiImage> imageComponent;
    engine::Handle<I18NText> textComponent;
    glm::vec4 activeColour{1}, inactiveColour{1};
    std::string activeStringKey, inactiveStringKey;

    void Start() override;
    void OnClick();
    void HighlightIfMatching(const std::string& tag);
};

// The age choice: whole ages from minAge to maxSpecificAge, then one entry for everyone older ("40+").
class AgeDropdown : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.75f;
    static constexpr float ChosenScale = 1.15f;

    engine::Handle<FirstTimeScreenManager> manager;
    std::vector<engine::Handle<engine::CanvasGroup>> canvasGroups;
    engine::Handle<engine::Dropdown> dropdown;
    engine::Handle<I18NText> placeholderText;
    int minAge = 13;
    int maxSpecificAge = 39;

    std::vector<std::string> AgeTexts() const;
    void Show();
    void OnValueChanged(int index);

private:
    std::optional<float> firstFontSize_;
};

// The first-run screens: the reader picks a gender, then an age, then taps play now; the answers are stored
// in the backend user data "gender" and "age" and reported, and the app goes on as the quick-start setting
// says. The scene switch enables it (on an object with the screen's canvas group); it leaves itself
// disabled and invisible.
class FirstTimeScreenManager : public FirstRunScreen
{
public:
    enum class ScreenState
    {
        None = 0,
        GenderChoice = 1,
        AgeChoice = 2,
        WaitingForPlay = 3,
        Exiting = 4
    };
    static constexpr float FadeSeconds = 0.75f;

    std::vector<engine::Handle<GenderButton>> genderButtons;
    engine::Handle<AgeDropdown> ageDropdown;
    engine::Handle<engine::CanvasGroup> playButtonCanvasGroup;
    engine::Handle<QuickStartScreenManager> quickStartManager;
    float shakeDuration = 0.75f;
    float shakeStrength = 1;
    int shakeVibrato = 10;

    ScreenState State() const { return state_; }
    const std::optional<std::string>& Gender() const { return genderStringResult_; }
    const std::optional<std::string>& Age() const { return ageStringResult_; }

    void Start() override;
    void OnGenderButtonClicked(const std::string& tag);
    void OnAgeSelected(const std::string& text);
    void OnPlayNowButtonClicked();
    void OnBackgroundClicked();
    void ShowGenderChoice();
    void ShowAgeChoice();
    void ShowPlayNowButton();

private:
    void Shake(engine::RectTransform& rect);

    ScreenState state_ = ScreenState::None;
    std::optional<std::string> genderStringResult_;
    std::optional<std::string> ageStringResult_;
};

} // namespace quillmere
