#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/dialog/dialog_input_listener.h"
#include "flowchart/runtime/writer/text_adapter.h"
#include "flowchart/runtime/writer/writer_listener.h"

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace verdel
{

class WriterAudio;

// The runtime's typewriter: splits a line into words and brace tags and reveals it character by character
// into the text display of its object, pausing after punctuation, waiting for taps and telling its
// listeners. A subclass may replace Write with a reveal of its own and keep the flags, Stop, the waits and
// the notifications.
class Writer : public engine::Component, public IDialogInputListener
{
public:
    using Action = std::function<void()>;

    void Awake() override;
    void Start() override;

    // The writing routine; the caller starts it and may wait for it. The completion action runs when the
    // line ends, also when there is no text display to write to.
    virtual engine::Routine Write(std::string content, bool clear, bool waitForInput, bool stopAudio,
                                  bool waitForVO, std::shared_ptr<engine::AudioClip> audioClip,
                                  Action onComplete);
    // Ends the line at the next token or character; the completion action still runs.
    virtual void Stop();
    void OnNextLineEvent() override;

    bool IsWriting() const { return isWriting_; }
    bool IsWaitingForInput() const { return isWaitingForInput_; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    WriterAudio* AttachedWriterAudio() const { return attachedWriterAudio_; }
    void SetAttachedWriterAudio(WriterAudio* audio) { attachedWriterAudio_ = audio; }
    void SetTextColor(glm::vec4 colour) { textAdapter_.SetTextColor(colour); }
    void SetTextAlpha(float alpha) { textAdapter_.SetTextAlpha(alpha); }
    TextAdapter& Adapter() { return textAdapter_; }

    virtual engine::Routine DoWaitForInput(bool clear);
    virtual engine::Routine DoWait(float seconds);

    engine::GameObject* targetTextObject = nullptr;
    engine::GameObject* punchObject = nullptr;
    float writingSpeed = 60;
    float punctuationPause = 0.25f;
    Color hiddenTextColor{{1, 1, 1, 0}};
    bool writeWholeWords = false;
    bool forceRichText = true;
    bool instantComplete = true;

    static void Describe(engine::Type<Writer>& type);

protected:
    virtual void CacheHiddenColorStrings();
    virtual void UpdateOpenMarkup();
    virtual void UpdateCloseMarkup();
    virtual bool CheckParamCount(const std::vector<std::string>& paramList, int count);
    virtual bool TryGetSingleParam(const std::vector<std::string>& paramList, int index, float defaultValue,
                                   float& value);
    virtual engine::Routine ProcessTokens(std::vector<TextTagToken> tokens, bool stopAudio,
                                          Action onComplete);
    virtual engine::Routine DoWords(std::vector<std::string> paramList, TokenType previousTokenType);
    virtual void PartitionString(bool wholeWords, const std::u32string& text, int index);
    virtual void ConcatenateString(const std::string& startText);
    virtual engine::Routine DoWait(std::vector<std::string> paramList);
    virtual engine::Routine DoWaitVO();
    virtual bool IsPunctuation(char32_t character) const;
    virtual void Punch(glm::vec3 axis, float time);
    virtual void Flash(float duration);
    virtual engine::AudioSource* FindAudio(const std::string& objectName);
    virtual void NotifyInput();
    virtual void NotifyStart(const std::shared_ptr<engine::AudioClip>& clip);
    virtual void NotifyPause();
    virtual void NotifyResume();
    virtual void NotifyEnd(bool stopAudio);
    virtual void NotifyGlyph();
    void CollectListeners();

    // Held by a writing routine for its line: when the routine ends before the line does (its owner stopped
    // or deactivated it), the line's flags are cleared, so that the next line does not wait for this one.
    // A line that ends normally marks it ended before it runs its completion action.
    struct LineGuard
    {
        Writer& writer;
        bool ended = false;
        ~LineGuard();
    };

    bool isWaitingForInput_ = false;
    bool isWriting_ = false;
    float currentWritingSpeed_ = 0;
    float currentPunctuationPause_ = 0;
    TextAdapter textAdapter_;
    bool boldActive_ = false;
    bool italicActive_ = false;
    bool colorActive_ = false;
    std::string colorText_;
    bool sizeActive_ = false;
    float sizeValue_ = 16;
    bool inputFlag_ = false;
    bool exitFlag_ = false;
    std::vector<IWriterListener*> writerListeners_;
    std::string openString_, closeString_, outputString_, readAheadString_;
    std::u32string leftString_, rightString_;
    std::string hiddenColorOpen_, hiddenColorClose_;
    // In characters (code points).
    int visibleCharacterCount_ = 0;
    WriterAudio* attachedWriterAudio_ = nullptr;
    bool paused_ = false;

private:
    engine::Routine Shake(engine::Handle<engine::GameObject> target, glm::vec3 axis, float time);
};

} // namespace verdel
