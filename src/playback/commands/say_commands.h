#pragma once

#include "engine/reflect/type.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/dialog/character.h"
#include "playback/dialog/say_dialog.h"

#include <functional>

namespace quillmere
{

// A story line: shown through the app's say dialog on the side the conversation gives it (or the forced
// one), as speech or thought. A line left on screen without waiting for a tap (one under a menu) is the
// position a resume starts from; an ordinary line leaves that to the flowchart's last command.
class SayCommand : public verdel::Say
{
public:
    void OnEnter() override;
    void OnExit() override;

    // A line for a caller that is no say command: on the side the dialog chooses, in the full-body display;
    // the return point, the status and the tap hint stay as they are.
    static void PerformSay(std::string text, verdel::Flowchart* flowchart, verdel::Command* command,
                           verdel::Character* character, std::function<void()> onComplete, bool extend,
                           bool waitForClick, bool fadeWhenDone, bool stopVoiceover, bool waitForVO,
                           std::shared_ptr<engine::AudioClip> voiceOverClip);

    verdel::FacingDirection conversationSide = verdel::FacingDirection::None;
    SayMode mode = SayMode::Normal;
    bool IsFullyBody = false;

    static void Describe(engine::Type<SayCommand>& type);
};

class BeginConversationCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<BeginConversationCommand>& type);
};

class EndConversationCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<EndConversationCommand>& type);
};

class PauseConversationCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<PauseConversationCommand>& type);
};

class ContinueConversationCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ContinueConversationCommand>& type);
};

} // namespace quillmere
