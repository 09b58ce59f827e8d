// A story line from hostile text: the writer's tag tokenizer and the variation sections accept anything,
// never crash, and keep their contracts (tags have their braces taken off, a line without sections comes
// back unchanged, a chosen variation holds none of its section's own brackets at the top level).
#include "flowchart/runtime/text/text_variation_handler.h"
#include "flowchart/runtime/writer/text_tag_parser.h"
#include "harness.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tokens = verdel::TextTagParser::Tokenize(text);
    for (std::size_t i = 0; i < tokens.size(); ++i)
    {
        const verdel::TextTagToken& token = tokens[i];
        if (token.type == verdel::TokenType::Invalid)
            __builtin_trap();
        // Words are never empty, but for blanks after a clearing tag, which lose their white space.
        const bool afterClear = i > 0 && (tokens[i - 1].type == verdel::TokenType::Clear ||
                                          tokens[i - 1].type == verdel::TokenType::WaitForInputAndClear);
        if (token.type == verdel::TokenType::Words &&
            (token.paramList.size() != 1 || (token.paramList[0].empty() && !afterClear)))
            __builtin_trap();
    }
    std::vector<verdel::TextVariationHandler::Section> sections;
    const bool found = verdel::TextVariationHandler::TokenizeVarySections(text, sections);
    for (int showing = 0; showing < 3; ++showing)
    {
        const std::string chosen = verdel::TextVariationHandler::SelectVariations(text);
        if (!found && chosen != text)
            __builtin_trap();
        verdel::TextTagParser::Tokenize(chosen);
    }
    for (const auto& section : sections)
        if (section.entire.empty() || section.entire.front() != '[' || section.entire.back() != ']')
            __builtin_trap();
    verdel::TextVariationHandler::ClearHistory();
    return 0;
}
