/*
 * Turns journey text into steps, one line at a time and one character at a time within a line.
 * ReadJourney loads the file and hands its text to ParseJourney, which also takes text from
 * elsewhere; the file name serves the error messages alone. The first malformed line throws, so no
 * partial list comes back.
 */
#include "support/journey/journey_script.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace journeys
{

std::vector<Step> ParseJourney(const std::string& text, const std::string& fileName)
{
    std::vector<Step> steps;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        // Counted before blank lines are dropped, so a step's line matches the file: a verb below
        // two blank lines gets 3.
        ++number;
        Step step;
        step.line = number;
        std::vector<Step::Word> words;
        std::size_t i = 0;
        while (i < line.size())
        {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r')
            {
                ++i;
                continue;
            }
            // `# note` ends the line here, while `#name` goes on as a word.
            if (c == '#' && (i + 1 == line.size() || line[i + 1] == ' '))
                break;
            if (c == '"')
            {
                const auto close = line.find('"', i + 1);
                if (close == std::string::npos)
                    throw std::runtime_error(fileName + ":" + std::to_string(number) + ": an unclosed quote");
                words.push_back({line.substr(i + 1, close - i - 1), true});
                i = close + 1;
                continue;
            }
            // A bare word runs to the next blank, so a quote inside it, as in a"b, is an ordinary
            // character.
            const auto end = line.find_first_of(" \t\r", i);
            words.push_back({line.substr(i, end == std::string::npos ? std::string::npos : end - i), false});
            i = end == std::string::npos ? line.size() : end;
        }
        if (words.empty())
            continue;
        if (words.front().quoted)
            throw std::runtime_error(fileName + ":" + std::to_string(number) +
                                     ": a step starts with its verb");
        step.verb = words.front().text;
        step.words.assign(words.begin() + 1, words.end());
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<Step> ReadJourney(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseJourney(text.str(), file.string());
}

} // namespace journeys
