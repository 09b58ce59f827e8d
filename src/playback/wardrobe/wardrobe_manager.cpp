/*
 * Holds the list of outfit sets and their items, and mirrors it to a story variable as JSON. Init
 * reads the text back and Restore turns its tags into live objects; Update and Clear change the
 * list, save it and then raise Updated, which the HUD button listens to. Sets are matched by
 * pointer or SafeTag, so two objects with the same SafeTag share an entry. The entries belong to
 * one main character and are dropped when another replaces it.
 */
#include "playback/wardrobe/wardrobe_manager.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "engine/scene/scene_manager.h"
#include "flowchart/episode/tag_reference_manager.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/controller/gameplay_manager.h"
#include "playback/controller/story_variables.h"
#include "playback/wardrobe/outfit_item.h"

#include <algorithm>

namespace quillmere
{
namespace
{
const char* const VariableKey = "wardrobe";

bool Contains(const std::vector<std::string>& tags, const std::string& tag)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Blank text gives an empty string before any arithmetic on npos. For two spaces, "{}", a space
// and a newline, first is 2 and the last kept index is 3, so 3 - 2 + 1 = 2 characters remain.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The saved record, read strictly: a wrong shape is as unusable as text that is not JSON.
struct WardrobeData
{
    // Pairs in a vector, not a map, keep the order in which the members are read, and Restore adds
    // its entries in that order.
    std::vector<std::pair<std::string, std::vector<std::string>>> items;
    std::optional<std::string> mainCharacterTag;
};

// Throws ReadError on a wrong shape, so Restore gets either a whole record or none of it. A
// missing or null "Items" or "MainCharacterTag" is no error and leaves its field empty.
WardrobeData ParseData(const std::string& text)
{
    const engine::JsonValue json = engine::JsonValue::Parse(text);
    const engine::JsonView root = json.View();
    if (!root.IsObject())
        throw engine::ReadError("Expected an object");
    WardrobeData data;
    if (engine::JsonView items = root.Find("Items"); items.Exists() && !items.IsNull())
    {
        if (!items.IsObject())
            throw engine::ReadError("Items is not an object");
        for (const auto [key, tags] : items.Members())
        {
            if (!tags.IsArray())
                throw engine::ReadError("An item list is not an array");
            std::vector<std::string> list;
            for (std::size_t i = 0; i < tags.Size(); ++i)
            {
                if (!tags[i].IsString())
                    throw engine::ReadError("An item tag is not a string");
                list.emplace_back(tags[i].AsString());
            }
            data.items.emplace_back(std::string(key), std::move(list));
        }
    }
    if (engine::JsonView tag = root.Find("MainCharacterTag"); tag.Exists() && !tag.IsNull())
    {
        if (!tag.IsString())
            throw engine::ReadError("MainCharacterTag is not a string");
        data.mainCharacterTag = std::string(tag.AsString());
    }
    return data;
}
} // namespace

void WardrobeManager::OnAwake()
{
    engine::Port<Wardrobe>::Connect(this);
}

void WardrobeManager::OnDestroyed()
{
    engine::Port<Wardrobe>::Disconnect(this);
}

void WardrobeManager::Init(verdel::Flowchart& flowchart)
{
    // The controller calls this once saved variables are restored, which is also when a character slot can
    // find its saved pick: the slot looked for it when it was built, before the variables came back.
    SwitchableVeskCharacter::RestorePicks(flowchart);
    // Set before the read below, since ReadVariable falls back on this flowchart while the
    // gameplay manager has no current one.
    flowchart_ = &flowchart;
    SmartDebug::Log("[WardrobeManager.Init]");
    // Emptied before the early return, so that entries of an earlier Init do not survive when the
    // variable holds nothing.
    availableItems_.clear();
    const std::string text = Trimmed(ReadVariable());
    // "{}" counts as a wardrobe never filled. Passed on, it would parse with no character tag and
    // send Restore looking for a character whose tag is empty.
    if (text.empty() || text == "{}")
        return;
    Restore(text);
}

void WardrobeManager::Restore(const std::string& text)
{
    WardrobeData data;
    try
    {
        data = ParseData(text);
    }
    catch (const engine::ReadError&)
    {
        SmartDebug::LogError(
            "[WardrobeManager.Init] There was an issue deserializing the wardrobe variable.");
        // Init has already emptied the list, so this replaces the unreadable text with a record
        // that has no items and that the next Init can parse.
        Save();
        return;
    }
    const std::string tag = data.mainCharacterTag.value_or("");
    VeskCharacter* character = nullptr;
    for (VeskCharacter* candidate : engine::SceneManager::FindObjectsOfType<VeskCharacter>(true))
        if (candidate->EntityTag() == tag)
        {
            character = candidate;
            break;
        }
    if (!character)
    {
        SmartDebug::LogError("[WardrobeManager.Init] Couldn't find character with tag '" + tag + "'.");
        Save();
        return;
    }
    // Has to come before any entry is added, because a change of character clears the list.
    SetCharacter(character);
    std::vector<OutfitItemSet*> sets;
    // Without a manager or its tag manager the sets stay empty, and each saved key is then logged
    // and skipped below.
    if (GameplayManager* manager = GameplayManager::Instance())
        if (TagReferenceManager* tags = manager->TagManager())
            sets = tags->GetOfType<OutfitItemSet>();
    for (const auto& [key, savedTags] : data.items)
    {
        auto found = std::find_if(sets.begin(), sets.end(),
                                  [&](const OutfitItemSet* set) { return set->SafeTag() == key; });
        if (found == sets.end())
        {
            SmartDebug::LogError("[WardrobeManager.Init] Can't find outfit set with tag '" + key +
                                 "', skipping.");
            continue;
        }
        if (!(*found)->AllowInWardrobe)
        {
            SmartDebug::LogError("[WardrobeManager.Init] Outfitset with tag '" + key +
                                 "' is not allowed in the wardrobe, skipping.");
            continue;
        }
        // Walks the set's items, not the saved tags, so the result follows the set's own order and
        // a saved tag with no item drops out silently. With items A, B, C and saved tags C, A, the
        // entry is A, C.
        std::vector<OutfitItem*> items;
        for (OutfitItem* item : (*found)->OutfitItems)
            if (item && Contains(savedTags, item->Tag))
                items.push_back(item);
        // A set with no surviving item gets no entry, as an empty one would still make
        // HasAvailableItems true.
        if (!items.empty())
            availableItems_.emplace_back(*found, std::move(items));
    }
    // Raised once the list is complete. The variable is not rewritten here, so skipped keys stay
    // in it until the next Save.
    updated_.Raise();
    SmartDebug::Log("[WardrobeManager.Init] Finished initialising.");
}

void WardrobeManager::Save()
{
    engine::JsonValue items = engine::JsonValue::Object();
    std::vector<std::string> saved;
    for (const auto& [set, list] : availableItems_)
    {
        // SafeTag is the key in the JSON object, so two entries with the same one cannot both be
        // written; the first in the list wins.
        if (Contains(saved, set->SafeTag()))
        {
            SmartDebug::LogError(
                "[WardrobeManager.Save] Tried to save multiple outfit sets with the same SafeTag ('" +
                set->SafeTag() + "'). This instance has been ignored.");
            continue;
        }
        saved.push_back(set->SafeTag());
        engine::JsonValue tags = engine::JsonValue::Array();
        for (const OutfitItem* item : list)
            tags.Push(engine::JsonValue(item->Tag));
        items.Set(set->SafeTag(), std::move(tags));
    }
    engine::JsonValue data = engine::JsonValue::Object();
    data.Set("Items", std::move(items));
    data.Set("MainCharacterTag",
             mainCharacter_ ? engine::JsonValue(mainCharacter_->EntityTag()) : engine::JsonValue(nullptr));
    WriteVariable(data.Dump());
}

void WardrobeManager::SetCharacter(VeskCharacter* character)
{
    // Setting the first character, or the same one again, keeps the entries.
    if (mainCharacter_ && mainCharacter_.Get() != character)
    {
        SmartDebug::LogWarning(
            "[WardrobeManager.SetCharacter] Overriding character. If you're having problems "
            "with inconsistent wardrobe behaviour, this could be the issue.");
        availableItems_.clear();
    }
    mainCharacter_ = character;
}

// The pointer leads into the vector, so it is good only until an entry is added or removed; Update
// uses it at once.
WardrobeManager::Entry* WardrobeManager::FindEntry(const OutfitItemSet& outfitSet)
{
    for (Entry& entry : availableItems_)
        if (entry.first == &outfitSet || entry.first->SafeTag() == outfitSet.SafeTag())
            return &entry;
    return nullptr;
}

void WardrobeManager::Update(VeskCharacter* character, OutfitItemSet& outfitSet,
                             std::vector<OutfitItem*> items)
{
    if (!outfitSet.AllowInWardrobe)
        return;
    // Goes before the lookup: it may clear the list, which would leave a found entry dangling.
    SetCharacter(character);
    // A known set keeps its place in the list, and with it its place in GetOutfitSets; only its
    // items are replaced.
    if (Entry* entry = FindEntry(outfitSet))
        entry->second = std::move(items);
    else
        availableItems_.emplace_back(&outfitSet, std::move(items));
    // Saved before listeners are told, so a listener that reads the variable finds the new state.
    Save();
    updated_.Raise();
}

void WardrobeManager::Clear(OutfitItemSet& outfitSet)
{
    // Matched as Update matches, by SafeTag, so that a set of another chunk empties the entry it filled.
    std::erase_if(availableItems_, [&](const Entry& entry)
                  { return entry.first == &outfitSet || entry.first->SafeTag() == outfitSet.SafeTag(); });
    Save();
    updated_.Raise();
}

std::vector<OutfitItemSet*> WardrobeManager::GetOutfitSets() const
{
    std::vector<OutfitItemSet*> sets;
    sets.reserve(availableItems_.size());
    for (const auto& [set, items] : availableItems_)
        sets.push_back(set);
    return sets;
}

std::vector<OutfitItem*> WardrobeManager::GetItems(const OutfitItemSet& outfitSet) const
{
    for (const auto& [set, items] : availableItems_)
        if (set == &outfitSet || set->SafeTag() == outfitSet.SafeTag())
            return items;
    return {};
}

// The manager's current flowchart comes first, then the one given to Init. With neither, the empty
// result reads as no record.
std::string WardrobeManager::ReadVariable() const
{
    if (GameplayManager* manager = GameplayManager::Instance(); manager && manager->CurrentFlowchart())
        return manager->GetVariable<std::string>(VariableKey, "");
    return flowchart_ ? StoryVariables::Get<std::string>(*flowchart_, VariableKey) : std::string();
}

// Chooses its target in the same order as ReadVariable, so that text is read back from where it
// was written. With no flowchart at all the write is dropped.
void WardrobeManager::WriteVariable(const std::string& text)
{
    if (GameplayManager* manager = GameplayManager::Instance(); manager && manager->CurrentFlowchart())
        manager->SetVariable<std::string>(VariableKey, text);
    else if (flowchart_)
        StoryVariables::Set<std::string>(*flowchart_, VariableKey, text);
}

} // namespace quillmere
