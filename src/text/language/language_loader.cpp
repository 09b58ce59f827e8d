/*
 * Runs the language steps of start-up as routines. FetchLanguages gets both documents through the
 * content cache, pairs each language with its strings and reports through done or failed.
 * StartLanguage reads the tags from the manager, so the manager must have received those tables
 * first; it then picks a tag and awaits the switch. FetchIcons works on the same shared Language
 * records and fills in their sprites as pictures arrive.
 */
#include "text/language/language_loader.h"

#include "core/analytics/analytics.h"
#include "core/config/data_manager.h"
#include "core/logging/smart_debug.h"
#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/util/engine_extensions.h"
#include "engine/base/port.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/routine/routine.h"
#include "text/ports/cached_files.h"

#include <algorithm>

namespace quillmere
{
namespace
{
// key, resource and config are taken by value so that they live in the routine's own frame. text
// and error point into the awaiting caller's frame, which must stay alive until this ends. On
// failure *text stays empty.
engine::Routine FetchText(std::string key, CacheableUri resource, Config config,
                          std::optional<std::string>* text, std::string* error)
{
    auto* cache = engine::Port<CachedFiles>::Get();
    if (!cache)
    {
        *error = "no content cache";
        co_return;
    }
    std::string address = config.GetAbsoluteUri(resource);
    co_await cache->GetText(
        key, resource.Hash, address, resource.Compression, [text](std::string got)
        { *text = std::move(got); }, [error](std::string why) { *error = std::move(why); });
}
} // namespace

engine::Routine LanguageLoader::FetchLanguages(Config config,
                                               std::function<void(LanguageManager::LanguageTables)> done,
                                               std::function<void(std::string error)> failed)
{
    std::optional<std::string> stringsText, languagesText;
    std::string error;
    co_await FetchText("data/ui-languages.json", config.UiLanguage, config, &stringsText, &error);
    // The second document is not requested once the first has failed, so error still holds the
    // first reason.
    if (stringsText)
        co_await FetchText("data/languages.json", config.Languages, config, &languagesText, &error);
    if (!stringsText || !languagesText)
    {
        failed(error.empty() ? "the language documents could not be fetched" : error);
        co_return;
    }
    auto tables = ReadUiStrings(*stringsText, "data/ui-languages.json");
    auto languages = ReadLanguages(*languagesText, "data/languages.json");
    // Both texts are parsed before either result is tested, so one run can log the errors of both
    // documents.
    if (!tables || !languages)
    {
        failed("the language documents could not be read");
        co_return;
    }
    LanguageManager::LanguageTables result;
    for (const auto& language : *languages)
    {
        // The language list decides order and membership: a strings table whose tag matches no
        // language is dropped.
        auto found = tables->find(language->Tag);
        result.emplace_back(language, found == tables->end() ? StringTable{} : found->second);
    }
    // The vector is copied but its pointers are shared, so sprites and typefaces loaded later are
    // also seen through the held list.
    if (auto* data = DataManager::Instance())
        data->SetHeld(std::make_shared<LanguageList>(LanguageList{*languages}));
    done(std::move(result));
}

// Tags must match exactly. With "en" and "hi" available, "fr" stored and "hi" configured, the
// stored tag is not offered and the result is "hi"; with "de" configured it would be "en", the
// first.
std::string LanguageLoader::ChooseTag(const std::vector<std::string>& available,
                                      const std::optional<std::string>& stored, const std::string& configured)
{
    auto offered = [&](const std::string& tag)
    { return std::find(available.begin(), available.end(), tag) != available.end(); };
    if (stored && offered(*stored))
        return *stored;
    if (offered(configured))
        return configured;
    return available.empty() ? std::string() : available.front();
}

engine::Routine LanguageLoader::StartLanguage(LanguageManager& manager, std::string configuredDefault)
{
    // Declared outside the block so that the choice outlives it; the block's end destroys the
    // first task section before "set-language" starts.
    std::string tag;
    {
        auto section = TaskTracker::StartTaskSection("get-active-language");
        std::optional<std::string> stored;
        // Without a holder, preferences or the key, stored stays empty and ChooseTag goes on to
        // the configured default.
        if (auto* holder = engine::Port<PlayerPreferencesHolder>::Get())
            if (auto* preferences = holder->Preferences(); preferences && preferences->HasPref("languageTag"))
                stored = preferences->GetPref<std::optional<std::string>>("languageTag");
        tag = ChooseTag(manager.AvailableTags(), stored, configuredDefault);
    }
    if (tag.empty())
        co_return;
    auto section = TaskTracker::StartTaskSection("set-language");
    Analytics::SetUserProperty("LanguageTag", tag);
    // The tag came from the manager's own list, so GetLanguage finds it. With false, SetLanguage
    // still sets the preference but does not call SavePrefsNow.
    co_await manager.SetLanguage(manager.GetLanguage(tag), false);
}

engine::Routine LanguageLoader::FetchIcons(engine::Component& host, Config config,
                                           std::vector<std::shared_ptr<Language>> languages)
{
    // Every icon is asked for at once; the task ends when the last has arrived or failed.
    std::vector<engine::RoutineHandle> fetches;
    // An icon with an empty Uri is not requested, and its sprite stays null.
    for (const auto& language : languages)
        for (bool highlighted : {false, true})
            if (!(highlighted ? language->IconHighlighted : language->Icon).Uri.empty())
                fetches.push_back(host.StartRoutine(FetchIcon(config, language, highlighted)));
    for (auto& fetch : fetches)
        co_await fetch;
}

engine::Routine LanguageLoader::FetchIcon(Config config, std::shared_ptr<Language> language, bool highlighted)
{
    auto* cache = engine::Port<CachedFiles>::Get();
    if (!cache)
        co_return;
    CacheableUri resource = highlighted ? language->IconHighlighted : language->Icon;
    // For the tag "hi" this gives "ui/hi.png" or "ui/hi-highlighted.png". The same key names the
    // texture below.
    std::string key = "ui/" + language->Tag + (highlighted ? "-highlighted" : "") + ".png";
    std::optional<std::vector<std::uint8_t>> bytes;
    co_await cache->GetBytes(
        key, resource.Hash, config.GetAbsoluteUri(resource),
        [&bytes](std::vector<std::uint8_t> got) { bytes = std::move(got); },
        [key](const std::string& why)
        {
            SmartDebug::LogError(
                std::string("Couldn't get the icon '").append(key).append("': ").append(why));
        },
        true);
    // Without bytes the sprite is left as it was, and the routine ends normally, so the wait in
    // FetchIcons goes on to the other icons.
    if (!bytes)
        co_return;
    // Decoded off the main thread; the start-up goes on meanwhile.
    auto texture = std::make_shared<std::optional<std::shared_ptr<engine::Texture>>>();
    // The optional tells "not reported yet" from "reported", and the pointer inside it may be
    // null. Both sit in shared storage, which the callback co-owns, so it can write there even if
    // this routine is gone.
    engine::Texture::FromEncodedAsync(std::move(*bytes), key, [texture](std::shared_ptr<engine::Texture> got)
                                      { *texture = std::move(got); });
    co_await engine::WaitUntil{[texture] { return texture->has_value(); }};
    // A null texture means there is no picture to show, and the sprite stays unset.
    if (**texture)
        (highlighted ? language->IconHighlightedSprite : language->IconSprite) =
            std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(std::move(**texture)));
}

} // namespace quillmere
