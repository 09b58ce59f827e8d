#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// Every record of this folder that documents fill.
void RegisterTextTypes(engine::Registry& types);

} // namespace quillmere
