#pragma once

#include "engine/routine/routine.h"

#include <string>

namespace quillmere
{

// The app's one-button dialog; the shell serves it once start-up has set it up.
class GlobalDialog
{
public:
    virtual ~GlobalDialog() = default;
    virtual bool CanShow() const = 0;
    // Both texts are UI-string keys; ends when the reader presses the button.
    virtual engine::Routine Show(std::string bodyKey, std::string buttonKey) = 0;
};

} // namespace quillmere
