#pragma once

namespace engine
{

class Registry;

// The components of the world that files name and that copies of objects take along: colliders, clickable
// and draggable sprites, animators and 2D bodies, with their base, engine::Component.
void RegisterWorldTypes(Registry& types);

} // namespace engine
