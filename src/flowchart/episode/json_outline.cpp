/*
 * Scans JSON text once, without building values, to limit its nesting and to find where the
 * members of a top-level object lie. OutlineJson follows brackets, commas and strings; Member
 * splits each stretch between top-level commas into key and value, and takes the elements gathered
 * for an array. The results are views, valid as long as the caller's text is. This is no syntax
 * check: a closing bracket is not matched against the kind that was opened.
 */
#include "flowchart/episode/json_outline.h"

#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

#include <algorithm>
#include <string>

namespace quillmere
{
namespace
{
constexpr std::string_view Space = " \t\n\r";

std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(Space);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

// The place of the quote that closes the string opened at `open`, or the text's size.
std::size_t StringEnd(std::string_view text, std::size_t open)
{
    std::size_t at = open + 1;
    while ((at = text.find_first_of("\"\\", at)) != std::string_view::npos)
    {
        if (text[at] == '"')
            return at;
        // In "a\"b" the backslash at 2 moves the search to 4, and the quote at 5 is returned. A
        // step past the end just finds nothing.
        at += 2; // past the escaped character
    }
    return text.size();
}

// "key": value, as the text between two commas of the top-level object.
OutlineMember Member(std::string_view piece, std::vector<std::string_view>& elements)
{
    OutlineMember member;
    piece = Trimmed(piece);
    if (piece.empty() || piece.front() != '"')
        return member;
    // An unclosed string gives the text's size, and one more would lie beyond the piece.
    const std::size_t close = std::min(StringEnd(piece, 0) + 1, piece.size());
    member.key = piece.substr(0, close);
    std::string_view rest = Trimmed(piece.substr(close));
    if (!rest.empty() && rest.front() == ':')
        rest = Trimmed(rest.substr(1));
    member.value = rest;
    if (!rest.empty() && rest.front() == '[')
        member.elements = std::move(elements);
    // A moved-from vector has no promised contents, so it is emptied for the next member.
    elements.clear();
    return member;
}
} // namespace

bool OutlineMember::KeyIs(std::string_view name) const
{
    if (key.size() < 2)
        return false;
    if (key.find('\\') == std::string_view::npos)
        return key.substr(1, key.size() - 2) == name;
    return engine::JsonValue::Parse(key).View().AsString() == name;
}

std::vector<OutlineMember> OutlineJson(std::string_view text, int maximumDepth)
{
    std::vector<OutlineMember> members;
    std::vector<std::string_view> elements;
    bool topSeen = false;
    bool topObject = false;   // the text is an object: its members are recorded
    bool memberArray = false; // the member being read is an array: its elements are recorded
    std::size_t memberStart = 0;
    std::size_t elementStart = 0;
    int depth = 0;
    auto addElement = [&](std::size_t end)
    {
        // Blank stretches are dropped, so [] has no elements.
        if (auto element = Trimmed(text.substr(elementStart, end - elementStart)); !element.empty())
            elements.push_back(element);
        elementStart = end + 1;
    };
    auto addMember = [&](std::size_t end)
    {
        if (OutlineMember member = Member(text.substr(memberStart, end - memberStart), elements);
            !member.key.empty())
            members.push_back(std::move(member));
        memberStart = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        switch (text[i])
        {
        case '"':
            // Jumps to the closing quote, so brackets and commas inside strings do not count.
            i = StringEnd(text, i);
            break;
        case '{':
        case '[':
            if (++depth > maximumDepth)
                throw engine::ReadError("Nesting deeper than " + std::to_string(maximumDepth) + " levels");
            if (depth == 1 && !topSeen)
            {
                topSeen = true;
                topObject = text[i] == '{';
                // An array directly under the top object. Commas deeper inside its elements come
                // at depth 3 or more and do not split them.
                memberStart = i + 1;
            }
            else if (depth == 2 && topObject && text[i] == '[')
            {
                memberArray = true;
                elements.clear();
                elementStart = i + 1;
            }
            break;
        case '}':
        case ']':
            // Depth still counts the bracket being closed, so 2 means the member's own array ends
            // here. Its last element has no comma after it and is added now.
            if (depth == 2 && memberArray)
            {
                addElement(i);
                memberArray = false;
            }
            else if (depth == 1 && topObject)
                addMember(i);
            --depth;
            break;
        case ',':
            if (depth == 2 && memberArray)
                addElement(i);
            else if (depth == 1 && topObject)
                addMember(i);
            break;
        default:
            break;
        }
    }
    return members;
}

} // namespace quillmere
