#pragma once

#include "core/catalogue/story.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>

namespace quillmere
{

// A development switch's component; nothing acts on it.
class AutoClicker : public engine::Component
{
public:
    float clickInterval = 0.1f;
};

// Starts the given story's first episode when it starts (a development scene).
class GameplayTest : public engine::Component
{
public:
    std::string storyJson;
    void Start() override;

private:
    std::shared_ptr<Story> kept_;
};

} // namespace quillmere
