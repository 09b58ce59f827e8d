#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verdel
{

enum class VaryType
{
    Sequence = 0,
    Cycle = 1,
    Once = 2,
    Random = 3
};

// Picks one alternative out of each bracketed section of a line ("[a|b|c]"; "[&...]" cycles, "[!...]" shows
// each once, "[~...]" picks at random), remembering per section which alternative came last, so that a line
// reads differently each time it is shown. The history lives for the process.
class TextVariationHandler
{
public:
    struct Section
    {
        VaryType type = VaryType::Sequence;
        // The whole section, brackets included.
        std::string entire;
        std::vector<std::string> elements;

        // Adjusts the index to the type; an index outside the elements (or no elements) gives empty text.
        std::string Select(int& index) const;
    };

    static std::string SelectVariations(const std::string& text, std::int32_t parentHash = 0);
    // Top-level sections only; nested brackets stay inside the elements. An unclosed section is not listed.
    static bool TokenizeVarySections(std::string_view text, std::vector<Section>& sections);
    static void ClearHistory();

    // The runtime's stable string hash.
    static std::int32_t Hash(std::string_view text);
};

} // namespace verdel
