#pragma once

namespace engine
{
class Registry;
}

namespace verdel
{

// The commands that act on scene objects, UI controls, animators, 2D bodies and input, with the data kinds
// and records they read.
void RegisterObjectCommands(engine::Registry& types);

} // namespace verdel
