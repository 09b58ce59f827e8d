#pragma once

#include <optional>
#include <string>

namespace quillmere
{

// Whether this player can play content that needs the given story-tool feature level; none when the
// version text is malformed.
std::optional<bool> MatchesFeatureLevel(const std::string& minimumVersion);
// The highest feature level this player supports.
std::string SupportedFeatureLevel();

} // namespace quillmere
