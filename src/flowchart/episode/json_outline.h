#pragma once

#include <string_view>
#include <vector>

namespace quillmere
{

// One member of a document's top-level object, as text: the key as written (quotes and escapes included),
// the value, and the value's elements when it is an array.
struct OutlineMember
{
    std::string_view key;
    std::string_view value;
    std::vector<std::string_view> elements;

    bool KeyIs(std::string_view name) const;
};

// One pass over JSON text. Nesting deeper than `maximumDepth` is refused (ReadError) before anything parses
// it; so the text need not be well formed for that. The members describe the text only once it has parsed:
// they let a large array be parsed one element at a time.
std::vector<OutlineMember> OutlineJson(std::string_view text, int maximumDepth);

} // namespace quillmere
