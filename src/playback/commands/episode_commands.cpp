/*
 * Ends an episode, records that it was finished, reports checkpoint progress and formats command
 * errors. The commands act through the GameplayManager and tolerate its absence. A command that
 * calls Continue() lets its block go on, while one that requests an exit returns without it. The
 * finished notice is guarded by a flag on the manager, so separate command instances share it.
 */
#include "playback/commands/episode_commands.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/story.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"
#include "playback/controller/gameplay_manager.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fmt/format.h>
#include <memory>

namespace quillmere
{
namespace
{
constexpr const char* OfflineEnd = "FinishedContent didn't updated to server so redirect to home.";
}

void EndContentCommand::OnEnter()
{
    auto* manager = GameplayManager::Instance();
    // Both branches leave the content without Continue(), so this command does not pass control to
    // the next one. The argument to RequestExit tells the online case (true) from the offline one
    // (false).
    if (InternetConnection::IsOfflineMode())
    {
        SmartDebug::LogError(OfflineEnd);
        if (manager)
            manager->RequestExit(false);
        return;
    }
    if (manager)
        manager->RequestExit(true);
}

void EndContentCommand::Describe(engine::Type<EndContentCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "Exit Content");
}

void RegisterEndOfEpisodeCommand::OnEnter()
{
    auto* manager = GameplayManager::Instance();
    // Offline, the end is not recorded and the flag stays unset. The command asks for an exit and
    // does not continue, so the commands after it are not started from here.
    if (InternetConnection::IsOfflineMode())
    {
        SmartDebug::LogError(OfflineEnd);
        if (manager)
            manager->RequestExit(false);
        return;
    }
    // A repeat is logged and otherwise ignored; the block still continues, as it does when there
    // is no manager.
    if (manager && manager->HasSentFinishedEpisodeNotice)
        SmartDebug::LogError("Attempted to send finished episode notice for a second time.");
    else if (manager)
    {
        SmartDebug::Log("[RegisterEndOfEpisodeCommand]");
        manager->RecordEndOfEpisode();
        manager->HasSentFinishedEpisodeNotice = true;
    }
    Continue();
}

void RegisterEndOfEpisodeCommand::Describe(engine::Type<RegisterEndOfEpisodeCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Register end of episode")
        .Attribute("HelpText", "Register the end of the episode (advancing the player to the next episode)");
}

void CheckpointCommand::OnEnter()
{
    auto* manager = GameplayManager::Instance();
    // The total is needed for the progress value, so without the gameplay info the checkpoint is
    // skipped, with no bar update or event, and the story goes on.
    if (!manager || !manager->EpisodeGameplayInfo)
    {
        SmartDebug::LogError(
            "[RegisterProgressCheckpointCommand.OnEnter] Can't find episode gameplay info. Rebuild "
            "this episode in the latest version of Vesk.");
        Continue();
        return;
    }
    const std::int32_t total = manager->EpisodeGameplayInfo->TotalCheckpoints;
    // The extra 1 keeps the last checkpoint below a full bar: with 3 checkpoints, index 2 gives
    // 2/4 = 0.5 and index 3 gives 0.75. It also keeps the divisor at 1 when the total is 0. The
    // casts avoid integer division, which would give 0 for both.
    const float progress = float(Index) / float(total + 1);
    SmartDebug::Log(fmt::format("[RegisterProgressCheckpointCommand.OnEnter] Progress: {:.2f} % ({}/{})",
                                progress * 100.0f, Index, total));
    manager->UpdateEpisodeLoadingBar(progress);
    // A missing episode or story is sent as an empty id, so these keys are present in each event.
    // PlaythroughId differs: it is left out when empty.
    AnalyticsBody body{{"ContentId", manager->GetEpisode() ? manager->GetEpisode()->Id : std::string()},
                       {"StoryId", manager->GetStory() ? manager->GetStory()->Id : std::string()},
                       {"Progress", double(progress)},
                       {"PlayingCharacter", std::string(PlayingCharacter())}};
    if (manager->PlaythroughId.empty())
        SmartDebug::Log("[RegisterProgressCheckpointCommand.OnEnter] No PlaythroughId available.");
    else
        body.emplace_back("PlaythroughId", manager->PlaythroughId);
    Analytics::LogEvent("episode_progress", body);
    Continue();
}

void RegisterProgressCheckpointCommand::Describe(engine::Type<RegisterProgressCheckpointCommand>& type)
{
    type.Base<verdel::Command>()
        .Info("Vesk", "Register a checkpoint")
        .Attribute("HelpText", "Register a progress checkpoint")
        .Member("CheckpointIndex", &RegisterProgressCheckpointCommand::Index);
}

void RegisterMaleProgressCheckpointCommand::Describe(
    engine::Type<RegisterMaleProgressCheckpointCommand>& type)
{
    // The inherited Index is described as MaleCheckpointIndex here and as CheckpointIndex in the
    // other checkpoint command, so the two names are not interchangeable.
    type.Base<verdel::Command>()
        .Info("Vesk", "Register a Male checkpoint")
        .Attribute("HelpText", "Register a Male progress checkpoint")
        .Member("MaleCheckpointIndex", &RegisterMaleProgressCheckpointCommand::Index);
}

void ShowAdCommand::Describe(engine::Type<ShowAdCommand>& type)
{
    type.Base<verdel::Command>().Info("Vesk", "Show ad");
}

std::string CommandExtensions::ClassName(const verdel::Command& command)
{
    // Command is polymorphic, so typeid on the reference gives the class of the actual object, not
    // verdel::Command.
    const char* mangled = typeid(command).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. On failure it
    // returns null, and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    std::string name = status == 0 && readable ? readable.get() : mangled;
    // The class's own name, without its namespaces.
    if (const auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

void CommandExtensions::LogError(const verdel::Command& command, const std::string& message)
{
    // A command may have no block or flowchart; those parts of the message are then left empty, so
    // the error is still logged.
    const verdel::Block* block = command.ParentBlock();
    const verdel::Flowchart* flowchart = command.GetFlowchart();
    SmartDebug::LogError(fmt::format("[{0} -- ID: {1}, Block: {2}, Flowchart: {3}] Error in command: {4}",
                                     ClassName(command), command.ItemId(), block ? block->BlockName() : "",
                                     flowchart ? flowchart->Owner().Name() : "", message));
}

} // namespace quillmere
