/*
 * Keeps a segment's tags in the order they were added and finds them by linear search, so of two
 * tags with one name the earlier wins.
 */
#include "text/engine/text_segment.h"

#include <algorithm>
#include <cctype>

namespace quillmere
{

void TextSegment::AddTag(std::string name, std::optional<FormattingTag::Arguments> args)
{
    tags_.push_back(FormattingTag{std::move(name), std::move(args)});
}

bool TextSegment::HasTag(std::string_view name) const
{
    // GetTag compares exactly, so "Color" must become "color" before the search.
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return GetTag(lowered) != nullptr;
}

const FormattingTag* TextSegment::GetTag(std::string_view name) const
{
    for (const auto& tag : tags_)
        if (tag.name == name)
            return &tag;
    return nullptr;
}

} // namespace quillmere
