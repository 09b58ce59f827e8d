#pragma once

#include <string>

namespace quillmere
{

struct Story;
struct Episode;

// The UI language's tag; empty before a language is set.
std::string CurrentLanguageTag();

// A story's title or description in the language; without one, an error line and a marked gap.
std::string StoryTitle(const Story& story, const std::string& tag);
std::string StoryDescription(const Story& story, const std::string& tag);
// The title in the language, else the story's id (analytics names a story either way).
std::string StoryTitleOrId(const Story& story, const std::string& tag);
// An episode's title or description in the language; without one, an error line and its first text.
std::string EpisodeTitle(const Episode& episode, const std::string& tag);
std::string EpisodeDescription(const Episode& episode, const std::string& tag);

} // namespace quillmere
