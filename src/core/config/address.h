#pragma once

#include <optional>
#include <string>

namespace quillmere
{

// The parts of an absolute address, as written (not decoded). Query and fragment keep their leading "?"
// and "#"; the path is at least "/".
struct Address
{
    std::string scheme;
    std::string userInfo;
    std::string host;
    std::string port;
    std::string path;
    std::string query;
    std::string fragment;

    // None for a text that is not an absolute address with a host.
    static std::optional<Address> Parse(const std::string& text);
    // The whole address with characters that may not stand in one percent-encoded.
    std::string Text() const;
    // Scheme, host, port and path.
    std::string Qualified() const;
};

// Percent-encodes what may not stand in an address (blanks, controls, non-ASCII, and "<>\"^`{|}\\");
// escapes already there are kept.
std::string EscapeAddressText(const std::string& text);

} // namespace quillmere
