#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere
{

// One open markup tag. A tag written with a value ("{color=#ff0000}") has exactly one argument, under
// "default"; a tag without a value has no map.
struct FormattingTag
{
    using Arguments = std::map<std::string, std::string, std::less<>>;

    std::string name; // lower case, letters only; empty for malformed input
    std::optional<Arguments> args;
    // Set on the tag the parser opens itself where a line turns to an Indic script: it is never written,
    // so a closing tag never matches it, and it has no formatting effect.
    bool implicit = false;
};

// A run of plain text with the tags open where it was taken, innermost first, followed by tags that
// processors added.
class TextSegment
{
public:
    std::string text;
    // True for the first segment taken from each source line.
    bool forceNewline = false;
    // Byte offset in the parsed text where this segment's text starts: exact for plain text, the start of
    // the run for markup.
    std::size_t sourceOffset = 0;

    const std::vector<FormattingTag>& Tags() const { return tags_; }
    void SetTags(std::vector<FormattingTag> tags) { tags_ = std::move(tags); }
    void AddTag(std::string name, std::optional<FormattingTag::Arguments> args = std::nullopt);
    // Compares with the name in lower case.
    bool HasTag(std::string_view name) const;
    // The first tag whose name equals `name` exactly, or null.
    const FormattingTag* GetTag(std::string_view name) const;

private:
    std::vector<FormattingTag> tags_;
};

} // namespace quillmere
