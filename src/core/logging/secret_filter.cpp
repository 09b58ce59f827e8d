/*
 * Copies a line in one pass from left to right, replacing the values of secret-looking keys. Each
 * run of key characters is copied and tested by name; only if a separator and a non-empty value
 * follow is the value masked.
 */
#include "core/logging/secret_filter.h"

#include <array>
#include <cctype>

namespace quillmere
{
namespace
{
bool IsKeyChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

bool NamesSecret(std::string_view key)
{
    // Case, "_" and "-" are dropped first, so "One-Time-Code" is compared as "onetimecode".
    std::string lower;
    for (char c : key)
        if (c != '_' && c != '-')
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static constexpr std::array<std::string_view, 6> words{"ticket",   "token",  "authorization",
                                                           "password", "secret", "onetimecode"};
    for (auto word : words)
        if (lower.find(word) != std::string::npos)
            return true;
    // "otp" counts only at the end of a key, so "smsOtp" matches but "footprint", which contains
    // it, does not.
    return lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "otp") == 0;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Where an unquoted value ends: spaces belong to it (a header such as "Bearer abc"), separators do not.
bool EndsUnquoted(char c)
{
    return c == ',' || c == ';' || c == '&' || c == '}' || c == ']' || c == '"' || c == '\'' || c == '\n' ||
           c == '\r';
}
} // namespace

std::string SecretFilter::Redact(std::string_view line)
{
    std::string out;
    out.reserve(line.size());
    std::size_t i = 0;
    while (i < line.size())
    {
        if (!IsKeyChar(line[i]))
        {
            out += line[i++];
            continue;
        }
        std::size_t keyEnd = i;
        while (keyEnd < line.size() && IsKeyChar(line[keyEnd]))
            ++keyEnd;
        std::string_view key = line.substr(i, keyEnd - i);
        out.append(key);
        i = keyEnd;
        if (!NamesSecret(key))
            continue;

        // Key, optional closing quote, blanks, ":" or "=", blanks, optional opening quote, value.
        std::size_t j = i;
        if (j < line.size() && (line[j] == '"' || line[j] == '\''))
            ++j;
        while (j < line.size() && IsBlank(line[j]))
            ++j;
        // With no separator the word is ordinary text. Only j has moved so far, so copying resumes
        // right after the key.
        if (j >= line.size() || (line[j] != ':' && line[j] != '='))
            continue;
        ++j;
        while (j < line.size() && IsBlank(line[j]))
            ++j;
        char quote = 0;
        if (j < line.size() && (line[j] == '"' || line[j] == '\''))
            quote = line[j++];
        std::size_t valueEnd = j;
        // A quoted value may hold commas and spaces; if its closing quote is missing, the rest of
        // the line is masked.
        if (quote)
            while (valueEnd < line.size() && line[valueEnd] != quote)
                ++valueEnd;
        else
            while (valueEnd < line.size() && !EndsUnquoted(line[valueEnd]))
                ++valueEnd;
        if (valueEnd == j)
            continue;
        // The text between key and value is kept, and the scan resumes at the closing quote:
        // "token": "abc" becomes "token": "***".
        out.append(line.substr(i, j - i));
        out += "***";
        i = valueEnd;
    }
    return out;
}

} // namespace quillmere
