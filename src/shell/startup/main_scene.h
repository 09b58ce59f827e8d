#pragma once

namespace engine
{
class Scene;
}

namespace quillmere
{
class FirstRunScreen;

// The main scene: the page and modal framework on one canvas, with the homepage as its root page. Each
// screen of the main scene is declared here (see "Adding a screen" in the architecture notes).
void BuildMainScene(engine::Scene& scene);
// The first-run screens over the main scene's pages, hidden: the scene switch builds them, in the active main
// scene, only for a reader who is to see them.
FirstRunScreen& BuildMainFirstRun();
// The story screens' services and the way out of gameplay (the vote, the end page's way back), made once: a
// start that resumes a story goes to gameplay before any main scene is built.
void EnsureStoryServices();

} // namespace quillmere
