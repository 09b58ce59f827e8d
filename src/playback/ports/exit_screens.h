#pragma once

#include <functional>

namespace quillmere
{

struct Story;
struct Episode;

// The shell's screens that leaving gameplay passes through; the shell serves it.
class ExitScreens
{
public:
    virtual ~ExitScreens() = default;
    // The end-of-episode vote; `finished` once the reader has voted or skipped.
    virtual void ShowVotingPopup(const Story& story, const Episode& episode,
                                 std::function<void()> finished) = 0;
    // In the main scene just loaded: opens the story's page without animation and shows the homepage. False
    // when the scene has no homepage.
    virtual bool OpenStoryPage(const Story& story) = 0;
};

} // namespace quillmere
