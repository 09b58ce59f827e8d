#pragma once

#include <string>

namespace quillmere
{

// Starts `program` with the address as its one and only argument (no shell is involved), and reaps it on a
// thread of its own, holding the engine's pending work while it runs. False when it cannot be started.
bool StartOpener(const std::string& program, const std::string& url);

} // namespace quillmere
