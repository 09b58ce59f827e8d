#pragma once

namespace engine
{
struct EngineOptions;
}

namespace quillmere
{

// What the app fixes of the engine when it loads.
class Setup
{
public:
    static constexpr int TargetFrameRate = 60;
    // Sets the target frame rate; the app calls it on the options it starts the engine with.
    static void OnLoad(engine::EngineOptions& options);
};

} // namespace quillmere
