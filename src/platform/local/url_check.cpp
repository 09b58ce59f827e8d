/*
 * Decides whether a text is a web address, and shortens addresses for log lines. The check lets
 * libcurl parse the text, then reads the scheme and host back from the same handle.
 */
#include "platform/local/url_check.h"

#include <curl/curl.h>
#include <memory>

namespace quillmere
{

bool IsWebAddress(std::string_view url, std::string& why)
{
    // Read as unsigned, the bytes of non-ASCII UTF-8 characters are above 0x7f and pass; as
    // negative chars they would count as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
        {
            why = "it holds a space or a control character";
            return false;
        }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    {
        why = "it is not an absolute address";
        return false;
    }
    char* scheme = nullptr;
    bool web = false;
    if (curl_url_get(handle.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK)
    {
        std::string_view name(scheme);
        web = name == "http" || name == "https";
        curl_free(scheme);
    }
    if (!web)
    {
        why = "only http and https addresses are opened";
        return false;
    }
    char* host = nullptr;
    bool hasHost = curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
    // Runs on failure too: host starts as null, which curl_free accepts.
    curl_free(host);
    if (!hasHost)
    {
        why = "it has no host";
        return false;
    }
    return true;
}

} // namespace quillmere

namespace quillmere
{

std::string AddressForLog(std::string_view url)
{
    // Cuts at whichever mark comes first: "p?x=1#y" is shown as "p?...". With neither mark, cut is
    // npos and substr takes the whole text.
    auto cut = url.find_first_of("?#");
    std::string shown(url.substr(0, cut));
    if (shown.size() > 200)
        shown = shown.substr(0, 200) + "...";
    if (cut != std::string_view::npos)
        shown += "?...";
    return shown;
}

} // namespace quillmere
