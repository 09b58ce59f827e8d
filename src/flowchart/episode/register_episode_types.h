#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// The records and base classes of the episode files: the file records, the entity interface and the
// filler command.
void RegisterEpisodeTypes(engine::Registry& types);

} // namespace quillmere
