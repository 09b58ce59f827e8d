#pragma once

#include "flowchart/runtime/command.h"

#include <cstdint>
#include <string>

namespace quillmere
{

// The last command of an episode's content: the end page online, the story page offline.
class EndContentCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<EndContentCommand>& type);
};

// Records the end of the episode once per playthrough and goes on.
class RegisterEndOfEpisodeCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<RegisterEndOfEpisodeCommand>& type);
};

// Sets the progress bar to Index / (checkpoints + 1) and reports it with the playing character.
class CheckpointCommand : public verdel::Command
{
public:
    void OnEnter() override;
    std::int32_t Index = 0;

protected:
    virtual const char* PlayingCharacter() const = 0;
};

class RegisterProgressCheckpointCommand : public CheckpointCommand
{
public:
    static void Describe(engine::Type<RegisterProgressCheckpointCommand>& type);

protected:
    const char* PlayingCharacter() const override { return "Female"; }
};

class RegisterMaleProgressCheckpointCommand : public CheckpointCommand
{
public:
    static void Describe(engine::Type<RegisterMaleProgressCheckpointCommand>& type);

protected:
    const char* PlayingCharacter() const override { return "Male"; }
};

class ShowAdCommand : public verdel::Command
{
public:
    void OnEnter() override { Continue(); }
    static void Describe(engine::Type<ShowAdCommand>& type);
};

// A story command's fault: "[Class -- ID: id, Block: name, Flowchart: name] Error in command: message".
struct CommandExtensions
{
    static void LogError(const verdel::Command& command, const std::string& message);
    // The command's class by its own name, without namespaces ("PickUpItemCommand").
    static std::string ClassName(const verdel::Command& command);
};

} // namespace quillmere
