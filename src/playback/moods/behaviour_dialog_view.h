#pragma once

namespace engine
{
class GameObject;
}

namespace quillmere
{

class BehaviourDialog;

// The behaviour popup under `parent`, filling it: a dimmed screen that takes the reader's tap, and a card
// with the behaviour's picture in a ring of the change's colour and the line below it. Starts hidden; build
// it before the episode's chunks are read, so that behaviours find it.
BehaviourDialog& CreateBehaviourDialog(engine::GameObject& parent);

} // namespace quillmere
