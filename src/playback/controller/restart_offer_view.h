#pragma once

namespace engine
{
class GameObject;
class RectTransform;
} // namespace engine

namespace quillmere
{

class GameplayManager;

// The offer made to a reader who keeps tapping on a line that does not move on: replay the episode from
// its start, or go on reading. Built hidden over `canvas`; the controller shows it.
engine::GameObject& BuildRestartOffer(engine::RectTransform& canvas, GameplayManager& manager);

} // namespace quillmere
