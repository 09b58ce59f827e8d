/*
 * Turns a line of story text into a flat list of tokens for the writer to carry out in order.
 * Tokenize finds the brace spans, keeps the text between them as Words tokens and hands each span
 * to AddTag, which asks TypeOf for its type and splits off its parameters. A last pass over the
 * finished list trims words that follow a clearing tag. Nothing is kept between calls except the
 * constant tables and the pattern.
 */
#include "flowchart/runtime/writer/text_tag_parser.h"

#include "engine/base/log.h"
#include "flowchart/runtime/text/pattern.h"

namespace verdel
{

const char* NameOf(TokenType type)
{
    // Indexed by the numeric value of the enum, so the order must follow the declaration of
    // TokenType. A type added in the middle needs its name at the same place here.
    static const char* names[] = {"Invalid",
                                  "Words",
                                  "BoldStart",
                                  "BoldEnd",
                                  "ItalicStart",
                                  "ItalicEnd",
                                  "ColorStart",
                                  "ColorEnd",
                                  "SizeStart",
                                  "SizeEnd",
                                  "Wait",
                                  "WaitForInputNoClear",
                                  "WaitForInputAndClear",
                                  "WaitOnPunctuationStart",
                                  "WaitOnPunctuationEnd",
                                  "Clear",
                                  "SpeedStart",
                                  "SpeedEnd",
                                  "Exit",
                                  "Message",
                                  "VerticalPunch",
                                  "HorizontalPunch",
                                  "Punch",
                                  "Flash",
                                  "Audio",
                                  "AudioLoop",
                                  "AudioPause",
                                  "AudioStop",
                                  "WaitForVoiceOver"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "Invalid";
}

namespace
{
std::string Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    // Blank text has to leave here, since substr throws when its start lies past the end.
    // Otherwise " 0.5 " has its first kept character at 1 and its last at 3, which gives a length
    // of 3.
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1));
}

// Compares the bare tag, without braces, to the rules from the top. Matching is case sensitive and
// the tag is not trimmed, so "{B}" and "{ b}" are both unknown.
TokenType TypeOf(std::string_view tag)
{
    struct Rule
    {
        const char* text;
        // True when the text only has to begin the tag, which leaves room for parameters. The
        // punch and flash rules leave out the equals sign, so "{flash}" is accepted too and the
        // writer fills in its defaults.
        bool prefix;
        TokenType type;
    };
    static const Rule rules[] = {
        {"b", false, TokenType::BoldStart},
        {"/b", false, TokenType::BoldEnd},
        {"i", false, TokenType::ItalicStart},
        {"/i", false, TokenType::ItalicEnd},
        {"color=", true, TokenType::ColorStart},
        {"/color", false, TokenType::ColorEnd},
        {"size=", true, TokenType::SizeStart},
        {"/size", false, TokenType::SizeEnd},
        {"wi", false, TokenType::WaitForInputNoClear},
        {"wc", false, TokenType::WaitForInputAndClear},
        {"wvo", false, TokenType::WaitForVoiceOver},
        {"wp=", true, TokenType::WaitOnPunctuationStart},
        {"wp", false, TokenType::WaitOnPunctuationStart},
        {"/wp", false, TokenType::WaitOnPunctuationEnd},
        {"w=", true, TokenType::Wait},
        {"w", false, TokenType::Wait},
        {"c", false, TokenType::Clear},
        {"s=", true, TokenType::SpeedStart},
        {"s", false, TokenType::SpeedStart},
        {"/s", false, TokenType::SpeedEnd},
        {"x", false, TokenType::Exit},
        {"m=", true, TokenType::Message},
        {"vpunch", true, TokenType::VerticalPunch},
        {"hpunch", true, TokenType::HorizontalPunch},
        {"punch", true, TokenType::Punch},
        {"flash", true, TokenType::Flash},
        {"audio=", true, TokenType::Audio},
        {"audioloop=", true, TokenType::AudioLoop},
        {"audiopause=", true, TokenType::AudioPause},
        {"audiostop=", true, TokenType::AudioStop},
    };
    for (const Rule& rule : rules)
        if (rule.prefix ? tag.starts_with(rule.text) : tag == rule.text)
            return rule.type;
    return TokenType::Invalid;
}

void AddTag(std::vector<TextTagToken>& tokens, std::string_view match)
{
    // An empty pair of braces is dropped here without the warning that an unknown tag gets.
    if (match.size() < 3 || match.front() != '{' || match.back() != '}')
        return;
    const std::string_view tag = match.substr(1, match.size() - 2);
    TextTagToken token{TypeOf(tag), {}};
    if (token.type == TokenType::Invalid)
    {
        engine::Log::Warning("Invalid text tag " + std::string(tag));
        return;
    }
    // Only the first equals sign divides name from parameters, so "{m=a=b}" carries "a=b".
    // "{punch=10, 0.5}" gives "10" and "0.5", while "{w=}" gives one empty parameter, not an empty
    // list.
    if (const auto equals = tag.find('='); equals != std::string_view::npos)
    {
        std::string_view rest = tag.substr(equals + 1);
        while (true)
        {
            const auto comma = rest.find(',');
            token.paramList.push_back(Trim(rest.substr(0, comma)));
            if (comma == std::string_view::npos)
                break;
            rest.remove_prefix(comma + 1);
        }
    }
    tokens.push_back(std::move(token));
}
} // namespace

std::vector<TextTagToken> TextTagParser::Tokenize(std::string_view text)
{
    // The lazy quantifier stops at the nearest closing brace; a greedy one would take "{b}you{/b}"
    // as a single tag.
    static const Pattern tagPattern(R"(\{.*?\})");
    std::vector<TextTagToken> tokens;
    std::size_t at = 0;
    for (const Pattern::Match& match : tagPattern.FindAll(text))
    {
        // In "Hi {b}you{/b}" the first match is at offset 3, so "Hi " becomes words and the scan
        // goes on from 6. Tags that touch leave no gap and so produce no empty words token.
        if (match.offset > at)
            tokens.push_back({TokenType::Words, {std::string(text.substr(at, match.offset - at))}});
        AddTag(tokens, text.substr(match.offset, match.length));
        // Moves past the tag even if AddTag dropped it, so an unknown tag does not turn up as
        // visible text.
        at = match.offset + match.length;
    }
    if (at < text.size())
        tokens.push_back({TokenType::Words, {std::string(text.substr(at))}});
    // Starts at 1 because it looks back one token. Only the direct neighbour counts: in "{c}{b}
    // Hi" the space stays.
    for (std::size_t i = 1; i < tokens.size(); ++i)
        if (tokens[i].type == TokenType::Words && !tokens[i].paramList.empty() &&
            (tokens[i - 1].type == TokenType::Clear || tokens[i - 1].type == TokenType::WaitForInputAndClear))
        {
            std::string& words = tokens[i].paramList[0];
            // For words that are all white space the search returns npos and erase empties the
            // string. The token itself stays, still with its one parameter.
            words.erase(0, words.find_first_not_of(" \t\r\n"));
        }
    return tokens;
}

std::string TextTagParser::GetTagHelp()
{
    // Written by hand beside the rules in TypeOf, so a new tag needs an entry in both.
    // "{$VarName}" has no rule there: one that is still in the text when Tokenize runs is dropped
    // with a warning, so substitution has to come earlier.
    return "\t{b} Bold Text {/b}\n"
           "\t{i} Italic Text {/i}\n"
           "\t{color=red} Color Text (color){/color}\n"
           "\t{size=30} Text size {/size}\n"
           "\n"
           "\t{s}, {s=60} Writing speed (chars per sec){/s}\n"
           "\t{w}, {w=0.5} Wait (seconds)\n"
           "\t{wi} Wait for input\n"
           "\t{wc} Wait for input and clear\n"
           "\t{wvo} Wait for voice over line to complete\n"
           "\t{wp}, {wp=0.5} Wait on punctuation (seconds){/wp}\n"
           "\t{c} Clear\n"
           "\t{x} Exit, advance to the next command without waiting for input\n"
           "\n"
           "\t{vpunch=10,0.5} Vertically punch screen (intensity,time)\n"
           "\t{hpunch=10,0.5} Horizontally punch screen (intensity,time)\n"
           "\t{punch=10,0.5} Punch screen (intensity,time)\n"
           "\t{flash=0.5} Flash screen (duration)\n"
           "\n"
           "\t{audio=AudioObjectName} Play Audio Once\n"
           "\t{audioloop=AudioObjectName} Play Audio Loop\n"
           "\t{audiopause=AudioObjectName} Pause Audio\n"
           "\t{audiostop=AudioObjectName} Stop Audio\n"
           "\n"
           "\t{m=MessageName} Broadcast message\n"
           "\t{$VarName} Substitute variable\n";
}

} // namespace verdel
