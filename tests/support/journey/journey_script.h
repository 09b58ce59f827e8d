#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace journeys
{

// One line of a journey: a verb and its words; a word in double quotes keeps its spaces (and loses the
// quotes, but remembers it had them, so that "text" and #name stay apart).
struct Step
{
    struct Word
    {
        std::string text;
        bool quoted = false;
    };
    std::string verb;
    std::vector<Word> words;
    int line = 0;
};

// Reads a journey: one step a line; blank lines and comments ("#" followed by a space, or ending the
// line) are skipped. Throws std::runtime_error naming the file and line of a malformed step.
std::vector<Step> ReadJourney(const std::filesystem::path& file);
std::vector<Step> ParseJourney(const std::string& text, const std::string& fileName);

} // namespace journeys
