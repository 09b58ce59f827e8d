#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// Registers the records of the ads folder that documents reach: the house-ads document.
void RegisterAdsTypes(engine::Registry& types);

} // namespace quillmere
