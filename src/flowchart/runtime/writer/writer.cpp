/*
 * Writes story text to a display a little at a time, using coroutines. Write prepares the line,
 * tokenizes it and waits on ProcessTokens, which takes the tokens in order: style tags set flags,
 * words and waits are awaited, and effects are started without holding up the text. DoWords shows
 * a growing left part and, on rich text displays, the rest in a hidden colour. Callers steer a
 * running line only through flags, exitFlag_ from Stop and inputFlag_ from OnNextLineEvent, which
 * the loops poll. Progress goes out through shared signals first and then to the listeners.
 */
#include "flowchart/runtime/writer/writer.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/time.h"
#include "engine/media/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/ui/utf8.h"
#include "engine/world/camera.h"
#include "flowchart/runtime/commands/flow_extra_commands.h"
#include "flowchart/runtime/text/text_variation_handler.h"
#include "flowchart/runtime/verdel_manager.h"
#include "flowchart/runtime/writer/text_tag_parser.h"
#include "flowchart/runtime/writer/writer_audio.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace verdel
{

engine::Event<Writer&, const TextTagToken&, int, int>& WriterSignals::OnTextTagToken()
{
    // A function-local static is built on first use, so the event is ready whichever start-up code
    // subscribes first. One event serves all writers, which is why the writer itself is passed
    // along.
    static engine::Event<Writer&, const TextTagToken&, int, int> event;
    return event;
}
engine::Event<Writer&, WriterState>& WriterSignals::OnWriterState()
{
    static engine::Event<Writer&, WriterState> event;
    return event;
}
engine::Event<Writer&>& WriterSignals::OnWriterInput()
{
    static engine::Event<Writer&> event;
    return event;
}
engine::Event<Writer&>& WriterSignals::OnWriterGlyph()
{
    static engine::Event<Writer&> event;
    return event;
}

void Writer::Awake()
{
    textAdapter_.InitFromGameObject(targetTextObject ? targetTextObject : &Owner());
    CollectListeners();
    CacheHiddenColorStrings();
}

void Writer::Start()
{
    if (forceRichText)
        textAdapter_.ForceRichText();
}

void Writer::CollectListeners()
{
    // Replaces the whole list of raw pointers. Write calls this again for each line, so listeners
    // added or removed since the last one are accounted for.
    writerListeners_ = Owner().GetComponentsInChildren<IWriterListener>(true);
}

void Writer::CacheHiddenColorStrings()
{
    // The text engine's colour markup is ARGB.
    const glm::vec4 c = glm::clamp(hiddenTextColor.rgba, 0.0f, 1.0f);
    // The clamp above keeps each channel within two hex digits, and the cast truncates: 0.5
    // becomes 127, or 7F. White with alpha 0 comes out as "{color=#00FFFFFF}", the doubled braces
    // being the way fmt prints a single one.
    auto byte = [](float v) { return static_cast<int>(v * 255.0f); };
    hiddenColorOpen_ =
        fmt::format("{{color=#{:02X}{:02X}{:02X}{:02X}}}", byte(c.a), byte(c.r), byte(c.g), byte(c.b));
    hiddenColorClose_ = "{/color}";
}

// Builds the opening tags for the styles now active, to be put before the words. Without rich text
// the string stays empty, because the display would show the tags as plain characters.
void Writer::UpdateOpenMarkup()
{
    openString_.clear();
    if (!textAdapter_.SupportsRichText())
        return;
    if (sizeActive_)
        openString_ += fmt::format("{{size={}}}", sizeValue_);
    if (colorActive_)
        openString_ += "{color=" + colorText_ + "}";
    if (boldActive_)
        openString_ += "{b}";
    if (italicActive_)
        openString_ += "{i}";
}

// Closes in the reverse order of UpdateOpenMarkup so that the tags nest: "{b}{i}" is answered by
// "{/i}{/b}". A style added to one of the two methods needs its mirror place in the other.
void Writer::UpdateCloseMarkup()
{
    closeString_.clear();
    if (!textAdapter_.SupportsRichText())
        return;
    if (italicActive_)
        closeString_ += "{/i}";
    if (boldActive_)
        closeString_ += "{/b}";
    if (colorActive_)
        closeString_ += "{/color}";
    if (sizeActive_)
        closeString_ += "{/size}";
}

// A wrong count is logged and reported as false. Callers then skip that one tag, and the line goes
// on.
bool Writer::CheckParamCount(const std::vector<std::string>& paramList, int count)
{
    if (static_cast<int>(paramList.size()) != count)
    {
        engine::Log::Error("There must be exactly " + std::to_string(count) + " parameters.");
        return false;
    }
    return true;
}

namespace
{
// A decimal number with a point whatever the locale; 0 for anything else.
float ParseFloat(const std::string& text)
{
    std::string_view view(text);
    // from_chars accepts a leading minus but not a plus.
    if (view.starts_with('+'))
        view.remove_prefix(1);
    float value = 0;
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // The number must use up the whole text, so "0.5s" gives 0. from_chars also reads "inf" and
    // "nan", which the last test turns away.
    if (error != std::errc() || end != view.data() + view.size() || !std::isfinite(value))
        return 0;
    return value;
}
} // namespace

// Tells a missing parameter from an unreadable one. "{s}" has none, so the value is the default
// and the result false; "{s=fast}" has one, so the value is 0 and the result true, and DoWords
// takes a speed of 0 as no delay per character.
bool Writer::TryGetSingleParam(const std::vector<std::string>& paramList, int index, float defaultValue,
                               float& value)
{
    value = defaultValue;
    if (index < 0 || index >= static_cast<int>(paramList.size()))
        return false;
    value = ParseFloat(paramList[index]);
    return true;
}

// Runs one line from start to end and finishes when ProcessTokens does. The arguments are taken by
// value because the coroutine outlives the call that started it, and references could dangle
// across a suspension.
engine::Routine Writer::Write(std::string content, bool clear, bool waitForInput, bool stopAudio,
                              bool waitForVO, std::shared_ptr<engine::AudioClip> audioClip, Action onComplete)
{
    // Looks again when Awake found no display, so one that was added later is still picked up.
    if (!textAdapter_.HasTextObject())
        textAdapter_.InitFromGameObject(targetTextObject ? targetTextObject : &Owner());
    CollectListeners();
    if (clear)
    {
        textAdapter_.SetText("");
        // Without the clear the count from the previous line stays, and DoWords uses it to
        // continue after the text already shown.
        visibleCharacterCount_ = 0;
    }
    if (!textAdapter_.HasTextObject())
    {
        // Nothing to write into: the line is over at once, and whoever waits on it goes on.
        if (onComplete)
            onComplete();
        co_return;
    }
    NotifyStart(audioClip);
    std::string text = TextVariationHandler::SelectVariations(content);
    engine::Log::Info("Write : " + content);
    engine::Log::Info("Write : tokenText" + text);
    // The waits are added as ordinary tags, so ProcessTokens needs no special ending. When both
    // are asked for, the input comes before the voice over.
    if (waitForInput)
        text += "{wi}";
    if (waitForVO)
        text += "{wvo}";
    std::vector<TextTagToken> tokens = TextTagParser::Tokenize(text);
    Owner().SetActive(true);
    engine::RoutineHandle processing =
        StartRoutine(ProcessTokens(std::move(tokens), stopAudio, std::move(onComplete)));
    co_await processing;
}

engine::Routine Writer::ProcessTokens(std::vector<TextTagToken> tokens, bool stopAudio, Action onComplete)
{
    // Styles, speed and punctuation pause start afresh here, so a tag left open in one line does
    // not reach into the next.
    boldActive_ = italicActive_ = colorActive_ = sizeActive_ = false;
    colorText_.clear();
    sizeValue_ = 16;
    exitFlag_ = false;
    isWriting_ = true;
    // Resets the state flags if this coroutine is destroyed while suspended, when the code after
    // the loop does not run.
    LineGuard line{*this};
    currentWritingSpeed_ = writingSpeed;
    currentPunctuationPause_ = punctuationPause;
    TokenType previous = TokenType::Invalid;
    const int count = static_cast<int>(tokens.size());
    for (int i = 0; i < count; ++i)
    {
        while (paused_)
            co_await engine::NextFrame{};
        const TextTagToken& token = tokens[i];
        WriterSignals::OnTextTagToken().Raise(*this, token, i, count);
        readAheadString_.clear();
        // A trace of the tokens looked at, a line each: built only while the log is on, and written as
        // information, since nothing here has failed.
        const bool trace = engine::Log::Enabled();
        // Gathers the plain words still to come, up to the next wait that clears.
        // ConcatenateString adds them in the hidden colour, so the display already holds text that
        // is not visible yet. At the first token of "One {b}two{/b}{wc}three" this gives "two".
        for (int j = i + 1; j < count; ++j)
        {
            const TextTagToken& next = tokens[j];
            if (trace)
                engine::Log::Info("Writer: token.type:  token: verdel::TextTagToken");
            if (next.type == TokenType::WaitForInputAndClear)
                break;
            if (next.type == TokenType::Words && next.paramList.size() == 1)
                readAheadString_ += next.paramList[0];
        }
        if (trace)
            engine::Log::Info(std::string("Writer: token.type: ") + NameOf(token.type));
        float number = 0;
        switch (token.type)
        {
        case TokenType::Words:
            co_await DoWords(token.paramList, previous);
            break;
        case TokenType::BoldStart:
            boldActive_ = true;
            break;
        case TokenType::BoldEnd:
            boldActive_ = false;
            break;
        case TokenType::ItalicStart:
            italicActive_ = true;
            break;
        case TokenType::ItalicEnd:
            italicActive_ = false;
            break;
        case TokenType::ColorStart:
            // On a wrong count both the flag and the earlier colour stay as they were.
            if (CheckParamCount(token.paramList, 1))
            {
                colorActive_ = true;
                colorText_ = token.paramList[0];
            }
            break;
        case TokenType::ColorEnd:
            colorActive_ = false;
            break;
        case TokenType::SizeStart:
            sizeActive_ = TryGetSingleParam(token.paramList, 0, 16, sizeValue_);
            break;
        case TokenType::SizeEnd:
            sizeActive_ = false;
            break;
        case TokenType::Wait:
            co_await DoWait(token.paramList);
            break;
        case TokenType::WaitForInputNoClear:
            co_await DoWaitForInput(false);
            break;
        case TokenType::WaitForInputAndClear:
            co_await DoWaitForInput(true);
            break;
        case TokenType::WaitOnPunctuationStart:
            TryGetSingleParam(token.paramList, 0, punctuationPause, currentPunctuationPause_);
            break;
        case TokenType::WaitOnPunctuationEnd:
            currentPunctuationPause_ = punctuationPause;
            break;
        case TokenType::Clear:
            textAdapter_.SetText("");
            break;
        case TokenType::SpeedStart:
            TryGetSingleParam(token.paramList, 0, writingSpeed, currentWritingSpeed_);
            break;
        case TokenType::SpeedEnd:
            currentWritingSpeed_ = writingSpeed;
            break;
        case TokenType::Exit:
            exitFlag_ = true;
            break;
        case TokenType::Message:
            if (CheckParamCount(token.paramList, 1))
                MessageSignals::OnMessage().Raise(nullptr, token.paramList[0]);
            break;
        case TokenType::VerticalPunch:
        case TokenType::HorizontalPunch:
        case TokenType::Punch:
        {
            // The two parameters fall back separately: "{punch=20}" shakes with strength 20 for
            // 0.5 seconds.
            float strength = 10, time = 0.5f;
            TryGetSingleParam(token.paramList, 0, 10, strength);
            TryGetSingleParam(token.paramList, 1, 0.5f, time);
            const glm::vec3 axis = token.type == TokenType::VerticalPunch ? glm::vec3(0, strength, 0)
                                   : token.type == TokenType::HorizontalPunch
                                       ? glm::vec3(strength, 0, 0)
                                       : glm::vec3(strength, strength, 0);
            Punch(axis, time);
            break;
        }
        case TokenType::Flash:
            TryGetSingleParam(token.paramList, 0, 0.2f, number);
            Flash(number);
            break;
        case TokenType::Audio:
        case TokenType::AudioLoop:
        case TokenType::AudioPause:
        case TokenType::AudioStop:
            if (CheckParamCount(token.paramList, 1))
                if (engine::AudioSource* source = FindAudio(token.paramList[0]))
                {
                    if (token.type == TokenType::Audio)
                        source->PlayOneShot(source->Clip());
                    else if (token.type == TokenType::AudioLoop)
                    {
                        source->SetLoop(true);
                        source->Play();
                    }
                    else if (token.type == TokenType::AudioPause)
                        source->Pause();
                    else
                        source->Stop();
                }
            break;
        case TokenType::WaitForVoiceOver:
            co_await DoWaitVO();
            break;
        case TokenType::Invalid:
            break;
        }
        // Recorded for style tags as well, so DoWords trims leading space only when the clearing
        // tag is its direct neighbour.
        previous = token.type;
        // Checked after the token has run. Stop therefore skips the remaining tokens, yet the end
        // notification and onComplete still follow.
        if (exitFlag_)
            break;
    }
    // Cleared before the callbacks so that they find the writer idle.
    inputFlag_ = exitFlag_ = isWaitingForInput_ = isWriting_ = false;
    // Must be set before the callbacks. onComplete may start another line, which sets isWriting_
    // again, and the guard would otherwise wipe that flag when this coroutine ends.
    line.ended = true;
    NotifyEnd(stopAudio);
    if (onComplete)
        onComplete();
}

Writer::LineGuard::~LineGuard()
{
    if (!ended)
        writer.inputFlag_ = writer.exitFlag_ = writer.isWaitingForInput_ = writer.isWriting_ = false;
}

// Shows one run of words on top of what is already displayed, redrawing the whole text on each
// step. Style markup is fixed once before the loop, since no tag can be processed while the words
// are being written.
engine::Routine Writer::DoWords(std::vector<std::string> paramList, TokenType previousTokenType)
{
    if (!CheckParamCount(paramList, 1))
        co_return;
    std::string param = paramList[0];
    // Turns a typed backslash and n into a real line break. The replacement is one character long,
    // so the search resumes right behind it.
    for (std::size_t at = param.find("\\n"); at != std::string::npos; at = param.find("\\n", at + 1))
        param.replace(at, 2, "\n");
    if (previousTokenType == TokenType::WaitForInputAndClear || previousTokenType == TokenType::Clear)
        param.erase(0, param.find_first_not_of(" \t\r\n"));
    // Works on code points, so a cut does not fall inside a multi-byte UTF-8 character.
    const std::u32string text = engine::DecodeUtf8(param);
    const std::u32string display = engine::DecodeUtf8(textAdapter_.Text());
    std::string startText;
    // Keeps the part that was visible and drops the hidden tail after it. When a tag has emptied
    // the display, the count is larger than the text and nothing is carried over.
    if (visibleCharacterCount_ > 0 && visibleCharacterCount_ <= static_cast<int>(display.size()))
        startText = engine::EncodeUtf8(display.substr(0, visibleCharacterCount_));
    UpdateOpenMarkup();
    UpdateCloseMarkup();
    // The frame the words start in may show several characters at once; after the first wait every
    // character waits its own time.
    float accumulator = engine::Time::DeltaTime();
    // Runs one step past the last index so that the full text is shown. Character by character,
    // "Hi" takes three passes: "", "H" and "Hi".
    for (int i = 0; i <= static_cast<int>(text.size()); ++i)
    {
        if (exitFlag_)
            break;
        while (paused_)
            co_await engine::NextFrame{};
        PartitionString(writeWholeWords, text, i);
        ConcatenateString(startText);
        textAdapter_.SetText(outputString_);
        NotifyGlyph();
        // After a tap the remaining passes run without the waits below. The flag is left set, so
        // later words and timed waits in the line are rushed too, until a wait for input clears
        // it.
        if (instantComplete && inputFlag_)
            continue;
        // The right side must not be empty, so a mark at the very end of these words causes no
        // pause here.
        if (!leftString_.empty() && !rightString_.empty() && IsPunctuation(leftString_.back()))
            co_await DoWait(currentPunctuationPause_);
        if (currentWritingSpeed_ > 0)
        {
            // With a frame of 0.05 seconds and a speed of 50, each character costs 0.02: the value
            // goes 0.05, 0.03, 0.01, -0.01, so three passes go through and the fourth waits.
            if (accumulator > 0)
                accumulator -= 1.0f / currentWritingSpeed_;
            else
            {
                // Frame by frame, so that a tap or a stop cuts the wait short.
                const double until = engine::Time::GameTime() + 1.0 / currentWritingSpeed_;
                // The body runs before the test, so each wait takes at least one frame, however
                // high the speed.
                do
                {
                    engine::Engine::FrameDueAt(engine::Timeline::Game, until);
                    co_await engine::NextFrame{};
                } while (engine::Time::GameTime() < until && !exitFlag_ && !(instantComplete && inputFlag_));
            }
        }
    }
}

// Splits the text into a shown and a hidden part. By whole words the cut moves on to the next
// blank: index 1 in "go on" gives "go" and " on". An index on a blank cuts right there. The
// ideographic space and the no-break space count as blanks too.
void Writer::PartitionString(bool wholeWords, const std::u32string& text, int index)
{
    leftString_.clear();
    rightString_.clear();
    if (index >= static_cast<int>(text.size()))
    {
        leftString_ = text;
        return;
    }
    std::size_t split = static_cast<std::size_t>(index);
    if (wholeWords)
        while (split < text.size() && !(text[split] == U' ' || text[split] == U'\t' || text[split] == U'\n' ||
                                        text[split] == U'\r' || text[split] == 0x3000 || text[split] == 0xA0))
            ++split;
    leftString_ = text.substr(0, split);
    rightString_ = text.substr(split);
}

void Writer::ConcatenateString(const std::string& startText)
{
    outputString_ = startText + openString_ + engine::EncodeUtf8(leftString_) + closeString_;
    // Counted before the hidden tail is added, so the next DoWords can cut that tail off. Markup
    // characters are included: "{b}Hi{/b}" counts as 9.
    visibleCharacterCount_ = static_cast<int>(engine::DecodeUtf8(outputString_).size());
    // Only a rich text display can hide the tail; on others it would be readable ahead of time, so
    // it is left out.
    if (textAdapter_.SupportsRichText() && (!rightString_.empty() || !readAheadString_.empty()))
    {
        if (hiddenColorOpen_.empty())
            CacheHiddenColorStrings();
        outputString_ +=
            hiddenColorOpen_ + engine::EncodeUtf8(rightString_) + readAheadString_ + hiddenColorClose_;
    }
}

// Falls back to one second when there is no parameter or it is not a complete number, so "{w}" and
// "{w=abc}" both wait 1. This differs from ParseFloat, where unreadable text means 0.
engine::Routine Writer::DoWait(std::vector<std::string> paramList)
{
    float duration = 1;
    if (paramList.size() == 1)
    {
        const std::string& text = paramList[0];
        std::string_view view(text);
        float value = 0;
        auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
        if (error == std::errc() && end == view.data() + view.size() && std::isfinite(value))
            duration = value;
    }
    co_await DoWait(duration);
}

engine::Routine Writer::DoWaitVO()
{
    // The remaining time is read once, when the wait begins. With no audio attached the wait is
    // zero and the line goes straight on.
    co_await DoWait(attachedWriterAudio_ ? attachedWriterAudio_->GetSecondsRemaining() : 0.0f);
}

// Counts down game frames until the time is up, a stop comes, or a tap arrives with
// instantComplete on. A zero or negative time takes no frame but still sends pause and resume, so
// listeners get them as a pair.
engine::Routine Writer::DoWait(float seconds)
{
    NotifyPause();
    float timeLeft = seconds;
    while (timeLeft > 0 && !exitFlag_ && !(instantComplete && inputFlag_))
    {
        // The current frame is charged before the first suspension: a wait of 0.05 with frames of
        // 0.02 goes 0.03, 0.01, -0.01 and ends after three frames.
        timeLeft -= engine::Time::DeltaTime();
        engine::Engine::FrameDueAt(engine::Timeline::Game, engine::Time::GameTime() + timeLeft);
        co_await engine::NextFrame{};
    }
    NotifyResume();
}

engine::Routine Writer::DoWaitForInput(bool clear)
{
    NotifyPause();
    // Drops a tap that was meant to hurry the text, so the reader has to tap again to move on.
    inputFlag_ = false;
    isWaitingForInput_ = true;
    while (!inputFlag_ && !exitFlag_)
        co_await engine::NextFrame{};
    isWaitingForInput_ = false;
    // The tap is used up here; left set, it would rush the words that follow when instantComplete
    // is on.
    inputFlag_ = false;
    if (clear)
        textAdapter_.SetText("");
    NotifyResume();
}

bool Writer::IsPunctuation(char32_t c) const
{
    return c == U'.' || c == U'?' || c == U'!' || c == U',' || c == U':' || c == U';' || c == U')';
}

void Writer::Punch(glm::vec3 axis, float time)
{
    engine::GameObject* target = punchObject;
    if (!target)
        if (engine::Camera* camera = engine::Camera::Main())
            target = &camera->Owner();
    // The shake runs as its own routine, so writing goes on meanwhile. A time of zero or less is
    // turned away because Shake divides by it.
    if (target && time > 0)
        StartRoutine(Shake(engine::Handle<engine::GameObject>(target), axis, time));
}

engine::Routine Writer::Shake(engine::Handle<engine::GameObject> target, glm::vec3 axis, float time)
{
    const glm::vec3 origin = target->GetTransform().LocalPosition();
    // The handle is tested before each step because the object may be destroyed while the routine
    // is suspended.
    for (float elapsed = 0; elapsed < time && target; elapsed += engine::Time::DeltaTime())
    {
        // Fades in a straight line: halfway through, a strength of 10 moves the target by 5 at
        // most. The offset is always taken from the origin, so the steps do not add up to a drift.
        const float fade = 1 - elapsed / time;
        target->GetTransform().SetLocalPosition(origin + axis * fade *
                                                             glm::vec3(engine::Random::Range(-1.0f, 1.0f),
                                                                       engine::Random::Range(-1.0f, 1.0f),
                                                                       0));
        co_await engine::NextFrame{};
    }
    // The last step leaves a random offset, so the starting position is put back exactly.
    if (target)
        target->GetTransform().SetLocalPosition(origin);
}

void Writer::Flash(float duration)
{
    if (VerdelManager* manager = VerdelManager::Instance())
        if (CameraManager* camera = manager->GetCameraManager())
            camera->Flash(duration);
}

// Returns the first source whose object has exactly this name, so duplicates are not told apart.
// Null means no match, and the audio tags then do nothing.
engine::AudioSource* Writer::FindAudio(const std::string& objectName)
{
    for (engine::AudioSource* source : engine::SceneManager::FindObjectsOfType<engine::AudioSource>(false))
        if (source->Owner().Name() == objectName)
            return source;
    return nullptr;
}

void Writer::NotifyInput()
{
    WriterSignals::OnWriterInput().Raise(*this);
    for (IWriterListener* listener : writerListeners_)
        listener->OnInput();
}
void Writer::NotifyStart(const std::shared_ptr<engine::AudioClip>& clip)
{
    WriterSignals::OnWriterState().Raise(*this, WriterState::Start);
    for (IWriterListener* listener : writerListeners_)
        listener->OnStart(clip);
}
void Writer::NotifyPause()
{
    WriterSignals::OnWriterState().Raise(*this, WriterState::Pause);
    for (IWriterListener* listener : writerListeners_)
        listener->OnPause();
}
void Writer::NotifyResume()
{
    WriterSignals::OnWriterState().Raise(*this, WriterState::Resume);
    for (IWriterListener* listener : writerListeners_)
        listener->OnResume();
}
void Writer::NotifyEnd(bool stopAudio)
{
    WriterSignals::OnWriterState().Raise(*this, WriterState::End);
    for (IWriterListener* listener : writerListeners_)
        listener->OnEnd(stopAudio);
}
void Writer::NotifyGlyph()
{
    WriterSignals::OnWriterGlyph().Raise(*this);
    for (IWriterListener* listener : writerListeners_)
        listener->OnGlyph();
}

// Only raises a flag. The running coroutine notices it at its next check and finishes the line in
// the usual way, so the end is not immediate. Calling this while idle changes nothing.
void Writer::Stop()
{
    if (isWriting_ || isWaitingForInput_)
        exitFlag_ = true;
}

void Writer::OnNextLineEvent()
{
    // What the tap does depends on where the routine stands: it releases a wait for input, or,
    // with instantComplete on, cuts short the words or the timed wait in progress.
    inputFlag_ = true;
    if (isWriting_)
        NotifyInput();
}

void Writer::Describe(engine::Type<Writer>& type)
{
    // The names are separate strings, so renaming a field in C++ does not change the name it is
    // registered under.
    type.Member("writingSpeed", &Writer::writingSpeed)
        .Member("punctuationPause", &Writer::punctuationPause)
        .Member("hiddenTextColor", &Writer::hiddenTextColor)
        .Member("writeWholeWords", &Writer::writeWholeWords)
        .Member("forceRichText", &Writer::forceRichText)
        .Member("instantComplete", &Writer::instantComplete);
}

} // namespace verdel
