// The documents the app receives (the configuration, the story index, the item catalogue, the house ads, the
// languages and their UI strings, the episode addresses and chunk records, the backend's answers), from
// hostile text, gzipped or not: each reads or fails with an error, never a crash, and what reads writes back
// to a text that reads again to the same text. The first byte picks the document; bit 7 gunzips the rest.
#include "ads/house/ads_info.h"
#include "ads/register_ads_types.h"
#include "content/episode/episode_chunks.h"
#include "core/catalogue/episode_assets.h"
#include "core/catalogue/index.h"
#include "core/config/config.h"
#include "core/config/item_catalogue.h"
#include "core/register_core_types.h"
#include "engine/io/gzip.h"
#include "engine/reflect/json.h"
#include "harness.h"
#include "platform/backend/backend_types.h"
#include "text/language/language.h"
#include "text/register_text_types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace
{
const engine::Registry& Types()
{
    static engine::Registry types;
    static const bool registered = []
    {
        quillmere::RegisterCoreTypes(types);
        quillmere::RegisterBackendTypes(types);
        quillmere::RegisterTextTypes(types);
        quillmere::RegisterContentTypes(types);
        quillmere::RegisterAdsTypes(types);
        return true;
    }();
    (void)registered;
    return types;
}

// A document that reads is written, read and written again: both writings are the same text.
template <class T>
void RoundTrip(std::string_view text)
{
    fuzzing::CheckRoundTrip(
        text, [](std::string_view json) { return engine::Json::Read<T>(Types(), json, "received.json"); },
        [](const T& document) { return engine::Json::Write(Types(), document); });
}

void Languages(std::string_view text)
{
    if (auto languages = quillmere::ReadLanguages(text, "languages.json"))
        for (const auto& language : *languages)
            if (!language)
                __builtin_trap();
}

void UiStrings(std::string_view text)
{
    (void)quillmere::ReadUiStrings(text, "ui-languages.json");
}

using Reader = void (*)(std::string_view);
constexpr Reader Readers[] = {
    RoundTrip<quillmere::Config>,
    RoundTrip<quillmere::Index>,
    RoundTrip<quillmere::Catalogue>,
    RoundTrip<quillmere::AdsInfo>,
    RoundTrip<quillmere::ContentUriSet>,
    RoundTrip<quillmere::ChunkInfo>,
    RoundTrip<quillmere::LoginResult>,
    RoundTrip<quillmere::GetUserDataResult>,
    RoundTrip<quillmere::GetUserInventoryResult>,
    RoundTrip<quillmere::LeaderboardResult>,
    RoundTrip<quillmere::ExecuteCloudScriptResult>,
    Languages,
    UiStrings,
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    if (size < 1)
        return 0;
    const Reader read = Readers[(data[0] & 0x7f) % std::size(Readers)];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 0x80)
    {
        auto unpacked = engine::Gzip::Decompress(text);
        if (unpacked)
            read(*unpacked);
        return 0;
    }
    read(text);
    return 0;
}
