#pragma once

#include <optional>
#include <string_view>

namespace engine
{

// What a tween does at the end of a pass, while loops remain.
enum class LoopType
{
    Once,       // a single pass, whatever the loop count
    Restart,    // each pass starts again from the start value ("clamp", "loop")
    PingPong,   // passes alternate direction ("yoyo"): two passes go there and back
    Incremental // each pass goes on from where the last one ended, by the same change
};

// "once" (or "none"), "clamp" (or "loop", "restart"), "pingPong" (or "yoyo"), "incremental"; any case.
std::optional<LoopType> LoopTypeFromName(std::string_view name);
// The numbers story files store, shared with the easings: once 35, clamp 36, pingPong 37.
std::optional<LoopType> LoopTypeFromCode(int code);

} // namespace engine
