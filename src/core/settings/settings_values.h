#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
template <class T>
class Type;
}

namespace quillmere
{

// The values a deployment fixes for a build, read from its settings file. A key left out keeps the default.
struct SettingsValues
{
    // The absolute address of "config.json" on the content server.
    std::string configUri;
    // Seconds of unscaled time between automatic progress saves while playing.
    float saveProgressInterval = 30;
    float fadeDuration = 0.5f;
    float tweenTime = 0.5f;
    float tweenDistance = 100;
    // Retries after a failed download.
    std::int32_t maxDownloadRetries = 2;
    // Seconds before a request is retried after a dropped connection.
    float droppedConnectionDelay = 1;
    // Where every connectivity test sends its HEAD request.
    std::string connectionTestUrl = "https://www.wikipedia.org/";
    bool autoClickerEnabled = false;
    // The hosts of the two kinds of dynamic link: referral links (the code in the first path segment) and
    // deep links (the target, then for "content" the story). Empty: no link of that kind is acted on.
    std::string referralLinkHost;
    std::string deepLinkHost;
    // The social network's graph host, whose "/<user id>/picture" is a reader's avatar; no trailing slash.
    std::string socialGraphHost;

    static void Describe(engine::Type<SettingsValues>& type);

    // Reads a settings file's text; a malformed file or a negative timing or retry count logs one error
    // naming the file and the fault, and answers none.
    static std::optional<SettingsValues> Read(std::string_view text, std::string_view fileName);
};

} // namespace quillmere
