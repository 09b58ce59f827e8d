#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/reflect/type.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "playback/dialog/character_display.h"
#include "playback/dialog/say_dialog_shapes_controller.h"
#include "playback/moods/mood.h"
#include "playback/peers/story_say_dialog.h"
#include "playback/progress/episode_progress.h"
#include "text/engine/progressive_i18n_text.h"

#include <glm/vec4.hpp>
#include <optional>
#include <vector>

namespace engine
{
class CanvasGroup;
class GameObject;
class UiImage;
} // namespace engine

namespace verdel
{
class Command;
class Flowchart;
} // namespace verdel

namespace quillmere
{

class I18NText;
class ProgressiveI18NText;
class StoryWriter;
class SayDialogShapesController;
class VeskCharacter;

enum class SayMode
{
    Normal = 0,
    Thought = 1
};

// The gameplay scene's say dialog. It has a layout for a speaker on the left and one for the right, chooses
// the side of each line from the conversation, shows the speaker's name plate with a speech or a thought
// pointer, and reveals the line through its StoryWriter. It keeps the conversation state the conversation
// commands set, and the status saved with the reader's position: the status as it stood before the current
// line, since a resume runs that line again. It serves engine::Port<StorySayDialog> while it exists.
class SayDialog : public verdel::SayDialog, public StorySayDialog
{
public:
    // One side's layout; every handle is set by the scene.
    struct ComponentSet
    {
        engine::Handle<ProgressiveI18NText> dialogueText;
        engine::Handle<I18NText> characterNameText;
        engine::Handle<engine::UiImage> portraitBackground;
        engine::Handle<engine::CanvasGroup> setCanvasGroup;
        engine::Handle<engine::CanvasGroup> nameCanvasGroup;
        engine::Handle<engine::CanvasGroup> speechPointerCanvasGroup;
        engine::Handle<engine::CanvasGroup> thoughtPointerCanvasGroup;
        engine::Handle<CharacterDisplay> smallCharacterDisplay;
        engine::Handle<CharacterDisplay> fullCharacterDisplay;
        engine::Handle<engine::GameObject> portraitSmallGameObject;
        engine::Handle<engine::GameObject> portraitFullBodyGameObject;
        std::vector<engine::Handle<engine::CanvasGroup>> additionals;
        engine::Handle<SayDialogShapesController> backgroundController;

        void Hide();
        void Show();
        void SetBodyMode(bool isFullBody);
        void HidePortrait();
    };

    // The app's say dialog, when the runtime's lookup finds it.
    static SayDialog* GetStorySayDialog();

    using verdel::SayDialog::SetCharacter;
    // Prepares the layout of the next line; no character is narration.
    virtual void SetCharacter(verdel::Flowchart* flowchart, verdel::Command* command,
                              verdel::Character* character, SayMode mode, verdel::FacingDirection forcedSide,
                              bool isFullBody);
    // Records the status of the line about to be shown.
    void SaveStatus(const verdel::Command& command);
    // The mood of the next line, which the line's layout and the speaker's expression follow; none for none.
    void SetMood(const Mood* mood);
    const Mood* CurrentMood() const { return currentMood_ ? &*currentMood_ : nullptr; }

    // StorySayDialog
    SayDialogStatus Status() const override { return status_; }
    void SetStatus(const SayDialogStatus& status) override;
    void ForgetStatusCommand() override;
    void SetStatus(verdel::Flowchart* flowchart, const SayDialogStatus& status);

    virtual void BeginConversation();
    void EndConversation();
    void PauseConversation() { isConversationPaused_ = true; }
    void ContinueConversation() { isConversationPaused_ = false; }

    ComponentSet& GetComponentSet(verdel::FacingDirection side);
    void SetCurrentComponentSet(verdel::FacingDirection side);
    void SetPointers(bool speech, bool thought);
    // Redraws the current layout's showing display (after an outfit change).
    void RedrawCharacters();

    // verdel::SayDialog
    void UpdateAlpha() override;
    void ClearStoryText() override;
    void SetCharacterImage(std::shared_ptr<engine::Sprite>) override {}
    void SetCharacterName(const std::string& name, verdel::Color color) override;
    void Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone, bool stopVoiceover,
             bool waitForVO, std::shared_ptr<engine::AudioClip> voiceOverClip, Action onComplete) override;
    engine::Routine DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                          bool stopVoiceover, bool waitForVO,
                          std::shared_ptr<engine::AudioClip> voiceOverClip, Action onComplete) override;

    bool IsInConversation() const { return isInConversation_; }
    bool IsConversationPaused() const { return isConversationPaused_; }
    verdel::FacingDirection PreviousSide() const { return previousSide_; }
    verdel::Character* PreviousCharacter() const { return previousCharacter_.Get(); }
    verdel::FacingDirection CurrentSide() const { return currentSide_; }
    bool IsProcessingSay() const { return isProcessingSay_; }

    ComponentSet leftComponents;
    ComponentSet rightComponents;
    // The portrait panel's colour with no mood.
    glm::vec4 portraitColour{1};

    void Awake() override;
    // Starts transparent; unlike the base dialog it keeps a name the first line has already set.
    void Start() override;
    void OnDestroy() override;

    static void Describe(engine::Type<SayDialog>& type);

private:
    void OnTextComponentRebuilt(ProgressiveI18NText& label);
    bool SlideBackground();
    std::vector<CharacterDisplay*> Displays();
    CharacterDisplay* ChosenDisplay();
    bool SameSpeaker(const verdel::Character& a, const verdel::Character& b) const;
    // The speaker's face for the current mood on the display.
    void ShowExpression(CharacterDisplay& display, const VeskCharacter& speaker);

    bool isProcessingSay_ = false;
    engine::Handle<verdel::Character> previousCharacter_;
    verdel::FacingDirection previousSide_ = verdel::FacingDirection::None;
    verdel::FacingDirection currentSide_ = verdel::FacingDirection::Left;
    bool isInConversation_ = false;
    bool isConversationPaused_ = false;
    engine::Handle<verdel::Character> character_;
    // A copy, so that the line's look outlives the chunk whose palette held the mood.
    std::optional<Mood> currentMood_;
    bool isCharacterContinuing_ = false;
    bool isFullBody_ = false;
    engine::Handle<verdel::Flowchart> flowchart_;
    SayDialogStatus currentStatus_ = SayDialogStatus::Null();
    SayDialogStatus status_ = SayDialogStatus::Null();
    StoryWriter* storyWriter_ = nullptr;
    engine::Subscription rebuilt_;
};

} // namespace quillmere
