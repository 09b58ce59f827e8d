#pragma once

namespace quillmere
{

// Whether the back key (Escape) was released during this frame.
bool BackKeyReleased();

} // namespace quillmere
