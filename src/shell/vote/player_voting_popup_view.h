#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class PlayerVotingPopup;

// The vote popup over the whole screen (a canvas of the gameplay scene): a card that asks whether the
// reader liked the episode, with a like and a dislike button. Built hidden.
PlayerVotingPopup& BuildPlayerVotingPopup(engine::RectTransform& canvas);

} // namespace quillmere
