/*
 * Keeps the list of enabled tags and rewrites text with it. OnEnable and OnDisable maintain the
 * list, and ApplyAll passes the text through each listed tag in turn, so a later tag also sees
 * what an earlier one inserted.
 */
#include "flowchart/runtime/text/custom_tag.h"

#include <algorithm>

namespace verdel
{

namespace
{
std::vector<CustomTag*>& List()
{
    static std::vector<CustomTag*> tags;
    return tags;
}
} // namespace

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    if (from.empty())
        return text;
    std::string result;
    std::size_t at = 0;
    // The search resumes behind each match in the source text, never in the result: replacing "aa"
    // by "a" in "aaa" gives "aa", not "a".
    for (std::size_t found = text.find(from); found != std::string::npos; found = text.find(from, at))
    {
        result.append(text, at, found - at);
        result += to;
        at = found + from.size();
    }
    result.append(text, at, std::string::npos);
    return result;
}

void CustomTag::OnEnable()
{
    // A second entry would make ApplyAll run the same tag twice.
    if (std::find(List().begin(), List().end(), this) == List().end())
        List().push_back(this);
}

void CustomTag::OnDisable()
{
    // Does nothing when the tag is not listed.
    List().erase(std::remove(List().begin(), List().end(), this), List().end());
}

const std::vector<CustomTag*>& CustomTag::ActiveCustomTags()
{
    return List();
}

std::string CustomTag::ApplyAll(std::string text)
{
    for (CustomTag* tag : List())
    {
        text = ReplaceAll(std::move(text), tag->tagStartSymbol, tag->replaceTagStartWith);
        if (!tag->tagEndSymbol.empty() && !tag->replaceTagEndWith.empty())
            text = ReplaceAll(std::move(text), tag->tagEndSymbol, tag->replaceTagEndWith);
    }
    return text;
}

void CustomTag::Describe(engine::Type<CustomTag>& type)
{
    type.Member("tagStartSymbol", &CustomTag::tagStartSymbol)
        .Member("tagEndSymbol", &CustomTag::tagEndSymbol)
        .Member("replaceTagStartWith", &CustomTag::replaceTagStartWith)
        .Member("replaceTagEndWith", &CustomTag::replaceTagEndWith);
}

} // namespace verdel
