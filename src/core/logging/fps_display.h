#pragma once

#include "engine/scene/component.h"

#include <deque>
#include <string>

namespace quillmere
{

// A development readout of the frame rate, averaged over the last `bufferSize` frames: "FPS: 030".
// The text is what a label of the overlay shows.
class FpsDisplay : public engine::Component
{
public:
    explicit FpsDisplay(int bufferSize = 30) : bufferSize_(bufferSize < 1 ? 1 : bufferSize) {}

    void Update() override;
    // Adds one frame's delta time, as Update does with the engine's.
    void AddFrame(float deltaTime);
    const std::string& Text() const { return text_; }

private:
    int bufferSize_;
    std::deque<float> deltaBuffer_;
    std::string text_;
};

} // namespace quillmere
