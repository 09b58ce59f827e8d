#pragma once

#include "engine/reflect/ordered_map.h"
#include "engine/reflect/type.h"
#include "engine/scene/singleton.h"
#include "flowchart/episode/tagged_entity.h"

#include <string>

namespace quillmere
{

using LanguageTexts = engine::OrderedMap<engine::OrderedMap<std::string>>; // key to language tag to text

// The short in-episode interface strings of an episode, an entity of its chunk.
class LanguageStrings : public TaggedEntity
{
public:
    std::string TypeTag() const override { return typeTag; }
    std::string EntityTag() const override { return entityTag; }
    std::string SafeTag() const override { return safeTag; }

    LanguageTexts Strings;
    std::string typeTag;
    std::string entityTag;
    std::string safeTag;

    static void Describe(engine::Type<LanguageStrings>& type);
};

// Serves the in-episode strings in the reader's language; one in the gameplay scene.
class GameplayLanguageManager : public engine::Singleton<GameplayLanguageManager>
{
public:
    std::string LanguageTag;
    LanguageTexts Strings;

    void Init(LanguageTexts strings) { Strings = std::move(strings); }
    void SetCurrentLanguageTag(std::string languageTag) { LanguageTag = std::move(languageTag); }
    // The text for the language under the key; the key itself (logged) when there is none.
    std::string Get(const std::string& key) const;
};

} // namespace quillmere
