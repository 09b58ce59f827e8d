#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class SayDialog;

// The say dialog of the gameplay screen: a paper speech bubble along the bottom of the screen with the
// speaker's coral name plate on the speaker's side, a speech tail or thought bubbles under the plate, and the
// typewriter text. Both sides are built; the dialog shows one at a time.
SayDialog& BuildSayDialog(engine::RectTransform& canvas);

} // namespace quillmere
