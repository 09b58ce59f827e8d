#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quillmere
{

// The run state's deep link and loaded flag, which the run-state manager of this folder serves.
struct AppStateSeam
{
    static inline std::function<void(const std::string& target, const std::optional<std::string>& secondary)>
        deepLink;
    static inline std::function<bool()> appIsLoaded;
};

} // namespace quillmere
