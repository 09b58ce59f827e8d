/*
 * Replaces the bracketed sections of a line with one of their alternatives. SelectVariations
 * tokenizes the line, looks up which index each section used last, lets Select turn the next index
 * into a text, stores the adjusted index and recurses into the chosen text for nested sections.
 * The history is shared by all callers in the process and takes no lock, so calls must not overlap
 * on different threads.
 */
#include "flowchart/runtime/text/text_variation_handler.h"

#include "engine/base/random.h"
#include "flowchart/runtime/text/custom_tag.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace verdel
{

namespace
{
std::unordered_map<std::int32_t, std::int32_t>& History()
{
    static std::unordered_map<std::int32_t, std::int32_t> sections;
    return sections;
}
} // namespace

std::int32_t TextVariationHandler::Hash(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    // Reading bytes as unsigned char keeps values above 127 from being sign-extended, and unsigned
    // multiplication wraps without undefined behaviour.
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

void TextVariationHandler::ClearHistory()
{
    History().clear();
}

bool TextVariationHandler::TokenizeVarySections(std::string_view text, std::vector<Section>& sections)
{
    sections.clear();
    int depth = 0;
    std::size_t sectionStart = 0;
    std::size_t elementStart = 0;
    bool sawBar = false;
    Section current;
    // Depth decides what counts: "[a|b[c|d]]" gives one section with the elements "a" and
    // "b[c|d]", because the inner bar is met at depth 2.
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '[')
        {
            if (depth == 0)
            {
                current = Section{};
                const char marker = i + 1 < text.size() ? text[i + 1] : '\0';
                current.type = marker == '!'   ? VaryType::Once
                               : marker == '&' ? VaryType::Cycle
                               : marker == '~' ? VaryType::Random
                                               : VaryType::Sequence;
                sectionStart = i;
                elementStart = i + 1;
                sawBar = false;
            }
            ++depth;
        }
        else if (c == '|' && depth == 1)
        {
            current.elements.emplace_back(text.substr(elementStart, i - elementStart));
            elementStart = i + 1;
            sawBar = true;
        }
        else if (c == ']' && depth > 0)
        {
            // A stray closing bracket outside every section is plain text.
            if (--depth == 0)
            {
                current.entire = std::string(text.substr(sectionStart, i - sectionStart + 1));
                // The last element has no bar after it and is added here. Without any bar the
                // section keeps no elements, and Select gives empty text for it.
                if (sawBar)
                    current.elements.emplace_back(text.substr(elementStart, i - elementStart));
                // The first element starts right after the bracket and so still carries the type
                // marker: in "[&a|b]" it is cut from "&a" to "a".
                if (current.type != VaryType::Sequence && !current.elements.empty() &&
                    !current.elements.front().empty())
                    current.elements.front().erase(0, 1);
                sections.push_back(std::exchange(current, Section{}));
            }
        }
    }
    return !sections.empty();
}

std::string TextVariationHandler::Section::Select(int& index) const
{
    const int count = static_cast<int>(elements.size());
    switch (type)
    {
    case VaryType::Sequence:
        // Stays on the last element once it is reached: three elements give 0, 1, 2, 2. The caller
        // stores the clamped index, so the count does not run on.
        index = std::min(index, count - 1);
        break;
    case VaryType::Cycle:
        // A section without alternatives has nothing to cycle through.
        index = count > 0 ? index % count : -1;
        break;
    case VaryType::Once:
        // Stops at count, one past the last element, so two elements are shown at 0 and 1 and
        // every later showing is empty.
        index = std::min(index, count);
        break;
    case VaryType::Random:
        index = count > 0 ? engine::Random::Range(0, count) : -1;
        break;
    }
    if (index < 0 || index >= count)
        return {};
    return elements[index];
}

std::string TextVariationHandler::SelectVariations(const std::string& text, std::int32_t parentHash)
{
    std::vector<Section> sections;
    if (!TokenizeVarySections(text, sections))
        return text;
    std::string result = text;
    // Hashes the original line, not the partly replaced result, so what one section turned into
    // does not change the key of the next.
    const auto textHash = static_cast<std::uint32_t>(Hash(text));
    for (const Section& section : sections)
    {
        const std::int32_t entireHash = Hash(section.entire);
        // Mixes line, parent and section, so the same section text in two different lines is
        // normally remembered separately.
        const std::uint32_t key = textHash ^ static_cast<std::uint32_t>(parentHash) ^ (textHash << 13) ^
                                  static_cast<std::uint32_t>(entireHash) ^
                                  static_cast<std::uint32_t>(entireHash >> 17);
        const auto signedKey = static_cast<std::int32_t>(key);
        auto& history = History();
        auto found = history.find(signedKey);
        // An unseen section starts at -1, so that adding one gives index 0, the first element.
        const std::int32_t last = found == history.end() ? -1 : found->second;
        // Wraps instead of overflowing after two thousand million showings.
        int index = static_cast<int>(static_cast<std::uint32_t>(last) + 1u);
        const std::string chosen = section.Select(index);
        history[signedKey] = index;
        result = ReplaceAll(std::move(result), section.entire, SelectVariations(chosen, signedKey));
    }
    return result;
}

} // namespace verdel
