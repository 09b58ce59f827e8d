#pragma once

namespace engine
{
class Scene;
}

namespace quillmere
{

// The main scene: the page and modal framework on one canvas, with the homepage as its root page. Each
// screen of the main scene is declared here (see "Adding a screen" in the architecture notes).
void BuildMainScene(engine::Scene& scene);

} // namespace quillmere
