#pragma once

#include "engine/base/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "playback/peers/gameplay_exit.h"

#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

struct Story;
struct Episode;
class EndGameplayPage;
class GameplayManager;

// The one way out of the gameplay scene: waits for a running save, fades to an opaque fader, unloads the
// playthrough's asset bundles, then opens the story's page or, at the end of an episode online, the vote and
// the end page, from which the next episode starts. The fader and the end page are children of its object,
// whose canvas is kept across the scene change once leaving has begun and destroyed when done. It connects
// itself as engine::Port<GameplayExit> while it lives.
class ExitGameplayLoader : public engine::Component, public GameplayExit
{
public:
    std::string exitSceneName = "main";
    engine::Handle<engine::CanvasGroup> fadeGroup;
    engine::Handle<EndGameplayPage> endGameplayPage;
    std::vector<engine::Handle<engine::CanvasGroup>> fadeBeforeVoting;

    static ExitGameplayLoader* Instance() { return instance_.Get(); }

    void ExitGameplay() override;
    void FinishGameplay() override;
    bool IsExiting() const override { return isExiting_; }
    engine::Routine GoHome();
    void StartGoHome() { StartRoutine(GoHome()); }
    void LoadContent(const Story* story, const Episode* episode);
    void Play(const Story* story, const Episode* episode);
    void Unload();
    void AttemptPlay(const Story* story, const Episode* episode);
    engine::Routine Purchase(const Story* story, const Episode* episode);
    static void DeleteEpisodeBundles(const Story& story, const Episode& episode);

    const Story* GetStory() const { return story_; }
    const Episode* GetEpisode() const { return episode_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    // The topmost object above the loader (its canvas): kept across the scene change and destroyed when done.
    engine::GameObject& Keeper();
    void BeginLeaving();
    engine::Routine Exit();
    engine::Routine Finish();
    engine::Routine DisposeOfGameplay();
    engine::Routine PerformLoadContent(const Story* story, const Episode* episode);
    engine::Routine WaitForSaving();
    void CopyPlaythrough();

    const Story* story_ = nullptr;
    const Episode* episode_ = nullptr;
    bool isExiting_ = false;
    // Whether the reader had finished the episode before this playthrough, read before its end is recorded.
    std::optional<bool> finishedBefore_;
    static inline engine::Handle<ExitGameplayLoader> instance_;
};

} // namespace quillmere
