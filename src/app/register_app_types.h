#pragma once

namespace engine
{
class Registry;
}

namespace quillmere
{

// Every class and enumeration that the app's files may reach: the settings, the start-up documents, the
// backend's answers, the episodes' chunks and the house ads.
void RegisterAppTypes(engine::Registry& types);

} // namespace quillmere
