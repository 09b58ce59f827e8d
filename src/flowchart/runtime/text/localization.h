#pragma once

#include "engine/base/event.h"
#include "engine/io/asset_bundle.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/text/localizable.h"
#include "flowchart/runtime/text/string_substituter.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace verdel
{

// Holds a story localisation table (header "Key,Description,Standard" and one language code a column),
// writes the active language's texts into the localizable objects of the loaded scenes, and resolves
// string references "{$id}" in every substituted text while enabled.
class Localization : public engine::Component, public ISubstitutionHandler
{
public:
    struct TextItem
    {
        std::string description;
        std::string standardText;
        std::map<std::string, std::string> localizedStrings;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { Init(); }

    virtual void Init();
    virtual void CacheLocalizeableObjects();
    virtual void ClearLocalizeableCache() { localizeableObjects_.clear(); }

    const std::string& ActiveLanguage() const { return activeLanguage; }
    const std::shared_ptr<engine::TextAsset>& LocalizationFile() const { return localizationFile_; }
    void SetLocalizationFile(std::shared_ptr<engine::TextAsset> file) { localizationFile_ = std::move(file); }
    const std::string& NotificationText() const { return notificationText_; }
    void SetNotificationText(std::string text) { notificationText_ = std::move(text); }

    // Parses the table anew and fills the process-wide texts of `code`; the objects' texts change for a
    // known code, and for an unknown one (standard texts) only with `forceUpdate`. Leaves activeLanguage.
    virtual void SetActiveLanguage(const std::string& code, bool forceUpdate = false);
    virtual bool PopulateTextProperty(const std::string& stringId, const std::string& text);
    static std::optional<std::string> GetLocalizedString(const std::string& stringId);
    bool SubstituteStrings(std::string& text) override;

    // Authoring exports and imports.
    virtual std::string GetCSVData();
    virtual std::string GetStandardText();
    virtual void SetStandardText(const std::string& text);
    virtual void AddCSVDataItems(std::map<std::string, TextItem>& items, const std::string& csvData);

    // What the set-language command asked for last, adopted after a scene change.
    static const std::string& MostRecentLanguage();
    static void SetMostRecentLanguage(std::string code);

    std::string activeLanguage;

    static void Describe(engine::Type<Localization>& type);

protected:
    virtual void LevelWasLoaded();
    // The process-wide texts of the active language by string id, which string references read.
    static std::unordered_map<std::string, std::string>& LocalizedStrings();

private:
    std::shared_ptr<engine::TextAsset> localizationFile_;
    std::unordered_map<std::string, ILocalizable*> localizeableObjects_;
    std::string notificationText_;
    bool initialized_ = false;
    engine::Subscription sceneLoaded_;
};

} // namespace verdel
