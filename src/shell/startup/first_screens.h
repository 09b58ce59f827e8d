#pragma once

#include "engine/scene/component.h"

namespace quillmere
{

// The main scene's first-run controller and homepage controller derive from these, so that the scene
// switch finds them, disabled, on an object with the screen's canvas group, and enables the one it chooses.
class FirstRunScreen : public engine::Component
{
};

class HomeScreen : public engine::Component
{
};

} // namespace quillmere
