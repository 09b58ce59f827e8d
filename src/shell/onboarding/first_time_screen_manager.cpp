/*
 * Runs the first-run questions as a small state machine: gender, age, waiting for play, exiting.
 * GenderButton and AgeDropdown keep no answers; they pass each choice to FirstTimeScreenManager,
 * which stores it and opens the next step. Play now goes on only when both answers are present,
 * then sends them out, hands over to ContinueAfterFirstRun and fades the screen away. Once the
 * state is Exiting, further choices and taps are ignored. A tap on the background shakes the
 * question that is still open.
 */
#include "shell/onboarding/first_time_screen_manager.h"

#include "core/analytics/analytics.h"
#include "core/app/app_manager.h"
#include "core/ports/user_data_store.h"
#include "core/util/canvas_group_extensions.h"
#include "engine/base/port.h"
#include "engine/base/random.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/onboarding/first_run_continuation.h"
#include "shell/story_page/story_page_services.h"
#include "text/engine/i18n_text.h"
#include "text/engine/ui_format.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace quillmere
{

namespace
{
void PlayClip(const std::string& tag)
{
    if (auto* services = engine::Port<StoryPageServices>::Get())
        services->PlayOnboardingClip(tag);
}
} // namespace

void GenderButton::Start()
{
    if (auto* label = textComponent.Get())
        label->SetText(UiString(inactiveStringKey, inactiveStringKey));
}

void GenderButton::OnClick()
{
    if (auto* owner = manager.Get())
        owner->OnGenderButtonClicked(genderTag);
}

// The manager calls this on each button with the same tag, so one pass raises the chosen button
// and resets the others.
void GenderButton::HighlightIfMatching(const std::string& tag)
{
    const bool chosen = tag == genderTag;
    // Ends a scale that is still running, so that quick changes of choice don't leave two tweens
    // pulling at the same size.
    engine::Tweens::CancelAll(Owner().GetTransform());
    engine::Tweens::Scale(Owner().GetTransform(), glm::vec3(chosen ? 1.0f : 0.75f), HighlightSeconds);
    if (auto* image = imageComponent.Get())
        image->SetColour(chosen ? activeColour : inactiveColour);
    const std::string& key = chosen ? activeStringKey : inactiveStringKey;
    if (auto* label = textComponent.Get())
        label->SetText(UiString(key, key));
}

// With the defaults 13 and 39 this gives 27 single ages at indices 0 to 26, then "40+" at index
// 27. OnValueChanged turns an index back into an age by the same rule, so the two must change
// together.
std::vector<std::string> AgeDropdown::AgeTexts() const
{
    std::vector<std::string> texts;
    for (int age = minAge; age <= maxSpecificAge; ++age)
        texts.push_back(std::to_string(age));
    texts.push_back(FormatUiString("{0}+", {std::to_string(maxSpecificAge + 1)}));
    return texts;
}

void AgeDropdown::Show()
{
    if (auto* list = dropdown.Get())
    {
        // Show runs again after every accepted gender tap; without clearing, the ages would be
        // listed twice.
        list->ClearOptions();
        list->AddOptions(AgeTexts());
    }
    for (auto& group : canvasGroups)
        if (auto* target = group.Get())
            CanvasGroupExtensions::Show(*target, FadeSeconds);
}

void AgeDropdown::OnValueChanged(int index)
{
    // With the defaults, index 0 gives 13 and index 26 gives 39. Index 27 gives 40, which is above
    // maxSpecificAge and so becomes "40+".
    const int age = minAge + index;
    const std::string text = age > maxSpecificAge
                                 ? FormatUiString("{0}+", {std::to_string(maxSpecificAge + 1)})
                                 : std::to_string(age);
    if (auto* owner = manager.Get())
        owner->OnAgeSelected(text);
    if (auto* label = placeholderText.Get())
    {
        // The size before the first choice is kept, and every later choice scales from it. A label
        // of size 40 goes to 46 and stays there; scaling the current size would give 52.9 on the
        // second choice.
        if (!firstFontSize_)
            firstFontSize_ = label->FontSize();
        label->SetReactive(false);
        label->SetTextColour(glm::vec4(1));
        label->SetText(text);
        label->SetFontSize(*firstFontSize_ * ChosenScale);
        label->ForceRebuild();
    }
}

void FirstTimeScreenManager::Start()
{
    ShowGenderChoice();
}

void FirstTimeScreenManager::ShowGenderChoice()
{
    state_ = ScreenState::GenderChoice;
    PlayClip("intro");
}

void FirstTimeScreenManager::ShowAgeChoice()
{
    state_ = ScreenState::AgeChoice;
    PlayClip("select_age");
    if (auto* dropdown = ageDropdown.Get())
        dropdown->Show();
}

void FirstTimeScreenManager::ShowPlayNowButton()
{
    state_ = ScreenState::WaitingForPlay;
    PlayClip("continue");
    if (auto* group = playButtonCanvasGroup.Get())
        CanvasGroupExtensions::Show(*group, FadeSeconds);
}

// A gender can be changed after an age was picked. The state then returns to AgeChoice, but the
// stored age stays, and play now still works because it checks the answers and not the state.
void FirstTimeScreenManager::OnGenderButtonClicked(const std::string& tag)
{
    if (state_ == ScreenState::Exiting)
        return;
    genderStringResult_ = tag;
    for (auto& button : genderButtons)
        if (auto* target = button.Get())
            target->HighlightIfMatching(tag);
    ShowAgeChoice();
}

void FirstTimeScreenManager::OnAgeSelected(const std::string& text)
{
    if (state_ == ScreenState::Exiting)
        return;
    ageStringResult_ = text;
    ShowPlayNowButton();
}

void FirstTimeScreenManager::OnPlayNowButtonClicked()
{
    if (state_ == ScreenState::Exiting || !genderStringResult_ || !ageStringResult_)
        return;
    // Set before anything is sent, so a second tap during the fade can't store or report the
    // answers again.
    state_ = ScreenState::Exiting;
    // The store is optional: without one the event is still logged and the app still moves on.
    if (auto* store = engine::Port<UserDataStore>::Get())
        store->UpdateUserData({{"gender", *genderStringResult_}, {"age", *ageStringResult_}});
    Analytics::LogEvent("player_firsttime",
                        AnalyticsBody{{"gender", *genderStringResult_}, {"age", *ageStringResult_}});
    ContinueAfterFirstRun(AppManager::IsFirstTime(), quickStartManager.Get());
    // The next screen has already been asked for at this point, so this one fades out over it and
    // not over an empty scene.
    SetEnabled(false);
    if (auto* group = Owner().GetComponent<engine::CanvasGroup>())
        CanvasGroupExtensions::Hide(*group, FadeSeconds);
}

// Only the two question states react; while waiting for play, or when exiting, a background tap
// does nothing.
void FirstTimeScreenManager::OnBackgroundClicked()
{
    if (state_ == ScreenState::GenderChoice)
    {
        for (auto& button : genderButtons)
            if (auto* target = button.Get())
                Shake(static_cast<engine::RectTransform&>(target->Owner().GetTransform()));
    }
    else if (state_ == ScreenState::AgeChoice)
    {
        if (auto* dropdown = ageDropdown.Get())
            Shake(static_cast<engine::RectTransform&>(dropdown->Owner().GetTransform()));
    }
}

// A shake of `shakeVibrato` jolts a second, each in a direction up to 90 degrees away from the last, fading
// out towards its end; the rectangle comes back to where it was.
void FirstTimeScreenManager::Shake(engine::RectTransform& rect)
{
    engine::Tweens::CancelAll(rect, true);
    // The tween can outlast the rectangle, so it holds a handle and checks it on each update.
    engine::Handle<engine::RectTransform> target(&rect);
    // Read after the older tweens are cancelled, because the new shake ends exactly on this
    // position.
    const glm::vec2 home = rect.AnchoredPosition();
    // The defaults give 10 * 0.75 = 7.5, rounded to 8 jolts. At least one is kept, so the list is
    // not empty and size() - 1 below can't wrap around.
    const int jolts = std::max(1, int(std::round(static_cast<float>(shakeVibrato) * shakeDuration)));
    auto directions = std::make_shared<std::vector<glm::vec2>>();
    float angle = engine::Random::Range(0.0f, 6.2831853f);
    for (int i = 0; i < jolts; ++i)
    {
        // Half a turn, give or take a quarter: after a jolt at 0 degrees the next lies between 90
        // and 270, so it swings back across the resting place.
        angle += 3.1415927f + engine::Random::Range(-1.5707963f, 1.5707963f);
        directions->push_back({std::cos(angle), std::sin(angle)});
    }
    const float strength = shakeStrength;
    engine::Tweens::Value(0.0f, 1.0f, shakeDuration,
                          [target, home, directions, strength](float t)
                          {
                              auto* moving = target.Get();
                              if (!moving)
                                  return;
                              if (t >= 1)
                              {
                                  moving->SetAnchoredPosition(home);
                                  return;
                              }
                              // With 8 directions, t = 0.5 picks step 4 at half strength. The
                              // minimum keeps the index inside the list if the product rounds up
                              // to its size just before the end.
                              const auto step = std::min(directions->size() - 1,
                                                         std::size_t(t * float(directions->size())));
                              moving->SetAnchoredPosition(home + (*directions)[step] * strength * (1 - t));
                          })
        .SetTarget(engine::Handle<engine::Object>(&rect));
}

} // namespace quillmere
