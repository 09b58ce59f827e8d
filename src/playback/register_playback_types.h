#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// The playback folder's classes that episode files name: its story commands and entities. The flowchart
// folder's classes must be registered first.
void RegisterPlaybackTypes(engine::Registry& types);

} // namespace quillmere
