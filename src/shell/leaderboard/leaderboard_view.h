#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct Page;

// Builds the page "leaderboard" inside the page framework's `view`, with its controller.
void BuildLeaderboardPage(engine::RectTransform& view, Page& page);

} // namespace quillmere
