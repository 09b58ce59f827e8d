/*
 * Defines how a writer reports its progress, on two levels. Components implement the listener
 * interface to follow one writer, while the static events carry the same kind of news for all
 * writers at once. Tokens pair a type with text parameters.
 */
#pragma once

#include "engine/base/event.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class AudioClip;
}

namespace verdel
{

class Writer;

// What a writer tells the components on its object and below while it writes a line.
class IWriterListener
{
public:
    virtual ~IWriterListener() = default;
    virtual void OnInput() = 0;
    virtual void OnStart(const std::shared_ptr<engine::AudioClip>& clip) = 0;
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
    // WriterAudio silences its source only when stopAudio is true; otherwise the sound outlasts
    // the line.
    virtual void OnEnd(bool stopAudio) = 0;
    virtual void OnGlyph() = 0;
    // Kept apart from OnStart because WriterAudio fades a start clip in but plays a voice-over at
    // full volume at once.
    virtual void OnVoiceover(const std::shared_ptr<engine::AudioClip>& clip) = 0;
};

enum class TokenType
{
    Invalid = 0,
    Words = 1,
    BoldStart = 2,
    BoldEnd = 3,
    ItalicStart = 4,
    ItalicEnd = 5,
    ColorStart = 6,
    ColorEnd = 7,
    SizeStart = 8,
    SizeEnd = 9,
    Wait = 10,
    WaitForInputNoClear = 11,
    WaitForInputAndClear = 12,
    WaitOnPunctuationStart = 13,
    WaitOnPunctuationEnd = 14,
    Clear = 15,
    SpeedStart = 16,
    SpeedEnd = 17,
    Exit = 18,
    Message = 19,
    VerticalPunch = 20,
    HorizontalPunch = 21,
    Punch = 22,
    Flash = 23,
    Audio = 24,
    AudioLoop = 25,
    AudioPause = 26,
    AudioStop = 27,
    WaitForVoiceOver = 28
};
const char* NameOf(TokenType type);

struct TextTagToken
{
    // A token that was never filled in stays Invalid and cannot pass for words.
    TokenType type = TokenType::Invalid;
    std::vector<std::string> paramList;
};

enum class WriterState
{
    Invalid = 0,
    Start = 1,
    Pause = 2,
    Resume = 3,
    End = 4
};

// Every writer's events, process-wide.
struct WriterSignals
{
    // Writer, token, its index, the number of tokens.
    static engine::Event<Writer&, const TextTagToken&, int, int>& OnTextTagToken();
    // Shared by all writers, so a handler interested in one must compare the Writer argument.
    static engine::Event<Writer&, WriterState>& OnWriterState();
    static engine::Event<Writer&>& OnWriterInput();
    static engine::Event<Writer&>& OnWriterGlyph();
};

} // namespace verdel
