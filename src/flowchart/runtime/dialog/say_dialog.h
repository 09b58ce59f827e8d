#pragma once

#include "engine/reflect/type.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/text/string_substituter.h"
#include "flowchart/runtime/writer/text_adapter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class Button;
class CanvasGroup;
class RectTransform;
class TextLabel;
class UiImage;
} // namespace engine

namespace verdel
{

class Character;
class Writer;
class WriterAudio;

// Shows one line of story text with the speaker's name and picture and types it out with its writer. It
// fades in while writing and, with fadeWhenDone, out 0.1 s after the writer goes idle, then deactivates.
// A subclass may replace the alpha, clearing, character image and name, Say and DoSay.
class SayDialog : public engine::Component
{
public:
    using Action = std::function<void()>;

    // The active dialog; else the first that woke; else one made from "Prefabs/SayDialog" (inactive).
    static SayDialog* GetSayDialog();
    static SayDialog* ActiveSayDialog();
    static void SetActiveSayDialog(SayDialog* dialog);
    static Character* SpeakingCharacter();
    // Every dialog that has woken and not been destroyed, in waking order.
    static const std::vector<SayDialog*>& ActiveSayDialogs();
    static void StopPortraitTweens();

    virtual std::string NameText() const { return nameTextAdapter_.Text(); }
    virtual void SetNameText(const std::string& text) { nameTextAdapter_.SetText(text); }
    virtual std::string StoryText() const { return storyTextAdapter_.Text(); }
    virtual void SetStoryText(const std::string& text) { storyTextAdapter_.SetText(text); }
    virtual engine::RectTransform* StoryTextRectTrans() const;
    virtual engine::UiImage* CharacterImage() const { return characterImage; }
    void Awake() override;
    void OnDestroy() override;
    virtual Writer& GetWriter();
    virtual engine::CanvasGroup& GetCanvasGroup();
    virtual WriterAudio& GetWriterAudio();
    void Start() override;
    void LateUpdate() override;
    virtual void UpdateAlpha();
    virtual void ClearStoryText() { SetStoryText(""); }
    virtual void SetActive(bool active);
    virtual void SetCharacter(Character* character);
    virtual void SetCharacterImage(std::shared_ptr<engine::Sprite> image);
    virtual void SetCharacterName(const std::string& name, Color color);
    virtual void Say(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                     bool stopVoiceover, bool waitForVO, std::shared_ptr<engine::AudioClip> voiceOverClip,
                     Action onComplete);
    virtual engine::Routine DoSay(std::string text, bool clearPrevious, bool waitForInput, bool fadeWhenDone,
                                  bool stopVoiceover, bool waitForVO,
                                  std::shared_ptr<engine::AudioClip> voiceOverClip, Action onComplete);
    virtual bool FadeWhenDone() const { return fadeWhenDone_; }
    virtual void SetFadeWhenDone(bool fade) { fadeWhenDone_ = fade; }
    virtual void Stop();
    virtual void Clear();

    float fadeDuration = 0.25f;
    engine::Button* continueButton = nullptr;
    engine::TextLabel* nameText = nullptr;
    engine::GameObject* nameTextGO = nullptr;
    engine::TextLabel* storyText = nullptr;
    engine::GameObject* storyTextGO = nullptr;
    engine::UiImage* characterImage = nullptr;
    bool fitTextWithImage = true;
    bool closeOtherDialogs = false;
    WriterAudio* writerAudio = nullptr;

    static void Describe(engine::Type<SayDialog>& type);

protected:
    TextAdapter nameTextAdapter_;
    TextAdapter storyTextAdapter_;
    float startStoryTextWidth_ = 0;
    float startStoryTextInset_ = 0;
    Writer* writer_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    WriterAudio* writerAudioComponent_ = nullptr;
    bool fadeWhenDone_ = true;
    float targetAlpha_ = 0;
    float fadeCoolDownTimer_ = 0;
    std::shared_ptr<engine::Sprite> currentCharacterImage_;
    StringSubstituter stringSubstituter_{5};
};

} // namespace verdel
