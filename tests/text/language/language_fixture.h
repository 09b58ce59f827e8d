/*
 * Builds a working language manager for tests, with no network behind it: a fake download cache
 * and fake player preferences are connected to the engine's ports, and fixed texts describe three
 * languages and their strings. LanguageWorld joins these parts. Its constructor registers the
 * types, fills the cache, connects the ports and then creates the manager; Init hands the manager
 * the parsed documents directly. The same documents also lie in the cache, so a test of start-up
 * can fetch them instead of calling Init.
 */
#pragma once

#include "core/ports/player_preferences_holder.h"
#include "core/preferences/player_preferences.h"
#include "core/register_core_types.h"
#include "engine/base/port.h"
#include "engine/io/files.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "support/fakes/fake_user_data_store.h"
#include "text/language/language_manager.h"
#include "text/ports/cached_files.h"
#include "text/register_text_types.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace text_testing
{

inline void RegisterTypesOnce()
{
    // The static local runs the lambda on the first call alone, so each test can build its own
    // world although the default registry is shared by the whole process.
    static const bool done = []
    {
        quillmere::RegisterCoreTypes(engine::Registry::Default());
        quillmere::RegisterTextTypes(engine::Registry::Default());
        return true;
    }();
    (void)done;
}

// A file that cannot be opened gives an empty vector and no error. On a machine without the Noto
// fonts a test therefore fails only later, where a typeface is expected.
inline std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators hand over the raw bytes; formatted reading would skip those that
    // look like white space.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string NotoPath(const std::string& file)
{
    return "/usr/share/fonts/truetype/noto/" + file;
}

// The content cache: answers a frame later from what the test put in; an address it lacks fails.
class FakeCache final : public quillmere::CachedFiles
{
public:
    // Bytes are looked up by address but texts by key, so a test must fill each map with the
    // matching kind of name.
    std::map<std::string, std::vector<std::uint8_t>> bytesByAddress;
    std::map<std::string, std::string> textsByKey;
    // The keys of both kinds of fetch in the order they began, including those that fail
    // afterwards.
    std::vector<std::string> fetchedKeys;

    engine::Routine GetText(std::string key, std::optional<std::string>, std::string,
                            std::optional<std::string>, std::function<void(std::string)> done,
                            std::function<void(std::string)> failed) override
    {
        // Noted before the routine first waits, so a test can see that a fetch is under way before
        // its answer comes. The parameters are taken by value because the routine still uses them
        // after the caller has gone on.
        fetchedKeys.push_back(key);
        co_await engine::NextFrame{};
        if (auto found = textsByKey.find(key); found != textsByKey.end())
            done(found->second);
        else
            failed("not found");
    }
    // The key is only recorded here; the answer depends on the address. A missing address ends in
    // the failed callback with "404", also a frame later.
    engine::Routine GetBytes(std::string key, std::optional<std::string>, std::string address,
                             std::function<void(std::vector<std::uint8_t>)> done,
                             std::function<void(std::string)> failed, bool) override
    {
        fetchedKeys.push_back(key);
        co_await engine::NextFrame{};
        if (auto found = bytesByAddress.find(address); found != bytesByAddress.end())
            done(found->second);
        else
            failed("404");
    }
};

class FakePlayerState final : public quillmere::PlayerPreferencesHolder
{
public:
    // Declared before the preferences, which are constructed with a reference to it; members are
    // initialised in the order of declaration.
    testing_support::FakeUserDataStore store;
    quillmere::PlayerPreferences preferences{store};
    quillmere::PlayerPreferences* Preferences() override { return &preferences; }
};

// Three languages as a deployment gives them: English and Hindi with remote fonts, Arabic with a remote font
// and a "title" style.
inline const char* LanguagesDocument()
{
    // Hindi gives its style type as the number 1 and the others give it by name, so the reader
    // meets both spellings. Only Arabic has a second style, which lets tests tell a style that was
    // found from a fall-back to the default.
    return R"([
  {"Tag": "en", "CultureTag": "en-GB", "Styles": [
      {"Type": "Remote", "Uri": "http://content/fonts/latin.ttf", "Tag": "default"}]},
  {"Tag": "hi", "CultureTag": "hi-IN", "Styles": [
      {"Type": 1, "Uri": "http://content/fonts/devanagari.ttf", "Tag": "default", "FontScale": 1.1}]},
  {"Tag": "ar", "CultureTag": "ar-EG", "Styles": [
      {"Type": "Remote", "Uri": "http://content/fonts/arabic.ttf", "Tag": "default"},
      {"Type": "Remote", "Uri": "http://content/fonts/arabic-bold.ttf", "Tag": "title"}]}
])";
}

inline const char* UiStringsDocument()
{
    // The outer keys are the Tag values of the languages document, as Init pairs the two by them.
    // All three tables hold the same string keys, so a test can look up one key and see it change
    // with the language.
    return R"({
  "en": {"__Ok": "OK", "__Close": "Close", "__VideoLoading": "Loading the video", "__VideoLoadingBody": "One moment, the story video is on its way.", "__VideoUnavailable": "The video cannot play", "__VideoUnavailableBody": "Check your connection and try again.", "__Collect": "Collect", "__DailyReward": "Daily reward", "__Body": "Come back tomorrow for more gems.",
         "__Later": "Later", "__WatchAd": "Watch an ad", "__ChooseLanguage": "Language",
         "__SwitchLanguage": "Switch language", "__StandInRibbon": "Stand-in: no real service is reached",
         "__StandInVideoTimeLeft": "Reward in {0} s", "__StandInVideoEnded": "Reward earned. You can close the advert.",
         "__TapToContinue": "Tap to continue", "__Confirm": "Confirm", "__WhatIsYourName": "What is your name?",
         "__WhoAreYou": "Who are you in this story?", "__GenderFemale": "She / her", "__GenderMale": "He / him"},
  "hi": {"__Ok": "ठीक है", "__Close": "बंद करें", "__VideoLoading": "वीडियो लोड हो रहा है", "__VideoLoadingBody": "एक पल, कहानी का वीडियो आ रहा है।", "__VideoUnavailable": "वीडियो नहीं चल सकता", "__VideoUnavailableBody": "अपना कनेक्शन जाँचें और फिर कोशिश करें।", "__Collect": "लीजिए", "__DailyReward": "आज का इनाम", "__Body": "और रत्नों के लिए कल फिर आइए।",
         "__Later": "बाद में", "__WatchAd": "विज्ञापन देखें", "__ChooseLanguage": "भाषा",
         "__SwitchLanguage": "भाषा बदलें", "__StandInRibbon": "नकली सेवा: कोई असली सेवा नहीं जुड़ी",
         "__StandInVideoTimeLeft": "{0} सेकंड में इनाम", "__StandInVideoEnded": "इनाम मिल गया। अब आप विज्ञापन बंद कर सकते हैं।",
         "__TapToContinue": "आगे बढ़ने के लिए टैप करें", "__Confirm": "पक्का करें", "__WhatIsYourName": "आपका नाम क्या है?",
         "__WhoAreYou": "इस कहानी में आप कौन हैं?", "__GenderFemale": "स्त्री", "__GenderMale": "पुरुष"},
  "ar": {"__Ok": "حسنًا", "__Close": "إغلاق", "__VideoLoading": "جارٍ تحميل الفيديو", "__VideoLoadingBody": "لحظة، فيديو القصة في الطريق.", "__VideoUnavailable": "تعذّر تشغيل الفيديو", "__VideoUnavailableBody": "تحقّق من اتصالك وحاول مرة أخرى.", "__Collect": "اجمع", "__DailyReward": "مكافأة اليوم", "__Body": "عد غدًا لمزيد من الجواهر.",
         "__Later": "لاحقًا", "__WatchAd": "شاهد إعلانًا", "__ChooseLanguage": "اللغة",
         "__SwitchLanguage": "تغيير اللغة", "__StandInRibbon": "بديل تجريبي: لا خدمة حقيقية",
         "__StandInVideoTimeLeft": "المكافأة بعد {0} ث", "__StandInVideoEnded": "حصلت على المكافأة. يمكنك إغلاق الإعلان الآن.",
         "__TapToContinue": "انقر للمتابعة", "__Confirm": "تأكيد", "__WhatIsYourName": "ما اسمك؟",
         "__WhoAreYou": "من أنت في هذه القصة؟", "__GenderFemale": "هي", "__GenderMale": "هو"}
})";
}

// A language service over the two documents, with the fonts served from the system's Noto files.
struct LanguageWorld
{
    // The ports receive the addresses of this member and the next, so a world must stay where it
    // was built until its destructor has disconnected them.
    FakeCache cache;
    FakePlayerState player;
    // Points to a component of the game object made in the constructor. The world does not own it
    // and its destructor does not remove it.
    quillmere::LanguageManager* manager = nullptr;

    LanguageWorld()
    {
        RegisterTypesOnce();
        // These addresses must equal the Uri values in LanguagesDocument. A style whose address is
        // not entered here gets the cache's failure answer and ends up without a typeface.
        cache.bytesByAddress["http://content/fonts/latin.ttf"] = FileBytes(NotoPath("NotoSans-Regular.ttf"));
        cache.bytesByAddress["http://content/fonts/devanagari.ttf"] =
            FileBytes(NotoPath("NotoSansDevanagari-Regular.ttf"));
        cache.bytesByAddress["http://content/fonts/arabic.ttf"] =
            FileBytes(NotoPath("NotoSansArabic-Regular.ttf"));
        cache.bytesByAddress["http://content/fonts/arabic-bold.ttf"] =
            FileBytes(NotoPath("NotoSansArabic-Bold.ttf"));
        // Read only when something fetches through the cache, as the start-up test does; Init uses
        // the document functions directly.
        cache.textsByKey["data/languages.json"] = LanguagesDocument();
        cache.textsByKey["data/ui-languages.json"] = UiStringsDocument();
        // Both ports are connected before the manager exists, so it cannot find them empty at any
        // point of its life in this world.
        engine::Port<quillmere::CachedFiles>::Connect(&cache);
        engine::Port<quillmere::PlayerPreferencesHolder>::Connect(&player);
        manager = &engine::GameObject::Create("Languages").AddComponent<quillmere::LanguageManager>();
    }
    ~LanguageWorld()
    {
        engine::Port<quillmere::CachedFiles>::Disconnect(&cache);
        engine::Port<quillmere::PlayerPreferencesHolder>::Disconnect(&player);
    }

    // Init with both documents as start-up reads them (another string table when given).
    void Init(std::string_view uiStrings = UiStringsDocument())
    {
        // Both results are used without a check, so a string table passed in must be a document
        // that parses.
        auto languages = quillmere::ReadLanguages(LanguagesDocument(), "data/languages.json");
        auto tables = quillmere::ReadUiStrings(uiStrings, "data/ui-languages.json");
        quillmere::LanguageManager::LanguageTables init;
        // Each language is paired with the table under its own tag, in document order: "en", "hi",
        // "ar". That order is the one AvailableTags shows later.
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        manager->Init(std::move(init));
    }
};

} // namespace text_testing
