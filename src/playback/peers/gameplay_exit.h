#pragma once

namespace quillmere
{

// The one way out of gameplay, as the controller and the story commands ask for it. The gameplay exit
// loader connects itself as engine::Port<GameplayExit>.
class GameplayExit
{
public:
    virtual ~GameplayExit() = default;
    // To the story page.
    virtual void ExitGameplay() = 0;
    // The end of an episode online: the end page and the vote popup.
    virtual void FinishGameplay() = 0;
    virtual bool IsExiting() const = 0;
};

} // namespace quillmere
