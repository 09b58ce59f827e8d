/*
 * Splits an address into its parts with libcurl's URL parser and joins them again with characters
 * that may not stand percent-encoded. Parts are stored as written, and escaping happens only when
 * Text or Qualified builds the result. Since "%" passes through unchanged, escaping a text twice
 * gives the same as escaping it once.
 */
#include "core/config/address.h"

#include <curl/curl.h>
#include <memory>

namespace quillmere
{

namespace
{
struct UrlDeleter
{
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// libcurl allocates the value, so it is copied and then released with curl_free. A part that is
// not there gives an empty text.
std::string Part(CURLU* url, CURLUPart part)
{
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value)
        return {};
    std::string text(value);
    curl_free(value);
    return text;
}

bool MayStand(unsigned char c)
{
    if (c <= 0x20 || c >= 0x7f)
        return false;
    switch (c)
    {
    case '<':
    case '>':
    case '"':
    case '^':
    case '`':
    case '{':
    case '|':
    case '}':
    case '\\':
        return false;
    default:
        return true;
    }
}
} // namespace

std::string EscapeAddressText(const std::string& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    // The unsigned type keeps bytes from 0x80 up positive, as the table index needs: byte 0xC3
    // gives digits[12] and digits[3], so "%C3".
    for (unsigned char c : text)
    {
        if (MayStand(c))
            escaped += char(c);
        else
        {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 15];
        }
    }
    return escaped;
}

std::optional<Address> Address::Parse(const std::string& text)
{
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || text.empty())
        return std::nullopt;
    // Schemes libcurl cannot transfer are accepted, and so are spaces, which are escaped later; a
    // text without a scheme still fails.
    const unsigned flags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE;
    if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), flags) != CURLUE_OK)
        return std::nullopt;
    Address address;
    address.scheme = Part(url.get(), CURLUPART_SCHEME);
    address.host = Part(url.get(), CURLUPART_HOST);
    if (address.scheme.empty() || address.host.empty())
        return std::nullopt;
    // No default port is asked for, so port stays empty unless the address names one.
    address.port = Part(url.get(), CURLUPART_PORT);
    address.userInfo = Part(url.get(), CURLUPART_USER);
    if (auto password = Part(url.get(), CURLUPART_PASSWORD); !password.empty())
        address.userInfo += ":" + password;
    address.path = Part(url.get(), CURLUPART_PATH);
    if (address.path.empty())
        address.path = "/";
    if (auto query = Part(url.get(), CURLUPART_QUERY); !query.empty() || text.find('?') != std::string::npos)
        address.query = query.empty() ? std::string() : "?" + query;
    if (auto fragment = Part(url.get(), CURLUPART_FRAGMENT); !fragment.empty())
        address.fragment = "#" + fragment;
    return address;
}

std::string Address::Qualified() const
{
    return EscapeAddressText(scheme + "://" + host + (port.empty() ? "" : ":" + port) + path);
}

std::string Address::Text() const
{
    std::string text = scheme + "://";
    if (!userInfo.empty())
        text += userInfo + "@";
    text += host + (port.empty() ? "" : ":" + port) + path + query + fragment;
    return EscapeAddressText(text);
}

} // namespace quillmere
