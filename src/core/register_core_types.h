#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// Every record of the core services that files fill; the app calls it once before reading any.
void RegisterCoreTypes(engine::Registry& registry);

} // namespace quillmere
