#pragma once

namespace quillmere
{

struct Story;

// Opens the story page ("content") with the story as its one argument; false without a page manager.
bool OpenStoryPage(const Story& story, bool animate);

} // namespace quillmere
