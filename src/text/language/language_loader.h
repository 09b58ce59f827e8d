#pragma once

#include "core/config/config.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "text/language/language_manager.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quillmere
{

// The start-up's part of the languages: the two documents through the content cache, the choice of the
// first language, and the language buttons' pictures. The shell runs these in its start-up sequence.
class LanguageLoader
{
public:
    // "data/ui-languages.json", then "data/languages.json": each language in document order with its table
    // (empty when the strings document has no entry for its tag). Also held as DataManager's LanguageList.
    static engine::Routine FetchLanguages(Config config,
                                          std::function<void(LanguageManager::LanguageTables)> done,
                                          std::function<void(std::string error)> failed);
    // The stored tag when it is offered, else the configured default when offered, else the first.
    static std::string ChooseTag(const std::vector<std::string>& available,
                                 const std::optional<std::string>& stored, const std::string& configured);
    // Chooses from the preference "languageTag" and the configured default, reports the analytics user
    // property "LanguageTag" and switches without saving. Nothing when no language is offered.
    static engine::Routine StartLanguage(LanguageManager& manager, std::string configuredDefault);
    // Each language's two icons under "ui/" + tag + ".png" and "ui/" + tag + "-highlighted.png", fetched side
    // by side as routines of `host`, which must outlive them (the routine that waits for them runs on it).
    static engine::Routine FetchIcons(engine::Component& host, Config config,
                                      std::vector<std::shared_ptr<Language>> languages);

private:
    static engine::Routine FetchIcon(Config config, std::shared_ptr<Language> language, bool highlighted);
};

} // namespace quillmere
