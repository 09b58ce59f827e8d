#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace verdel
{

// A compiled regular expression over UTF-8 text, with Unicode-wide classes (\w, \s). Byte offsets.
class Pattern
{
public:
    struct Match
    {
        std::size_t offset = 0;
        std::size_t length = 0;
        // Groups by number from 1; an unset group is none.
        std::vector<std::optional<std::string>> groups;
    };

    // A pattern that does not compile is a programming error: it throws std::invalid_argument.
    explicit Pattern(std::string_view expression);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    // Every match from left to right; after an empty match the scan moves on by one character.
    std::vector<Match> FindAll(std::string_view text) const;
    // The number of a named group, 0 for none.
    int GroupNumber(std::string_view name) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace verdel
