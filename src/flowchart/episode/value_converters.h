#pragma once

#include "engine/reflect/json_converter.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/ports/character_classes.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

// [x, y], [x, y, z] or [x, y, z, w] into 2D, 3D and 4D float vectors; writes them back as arrays.
class VectorConverter : public engine::JsonConverter
{
public:
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;
    engine::JsonValue Write(const void* source, const engine::ValueType& type, engine::JsonWriter&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override;
};

// An HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", the "#" optional, or a few names) into a
// colour; written as "RRGGBBAA".
class ColorConverter : public engine::JsonConverter
{
public:
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;
    engine::JsonValue Write(const void* source, const engine::ValueType& type, engine::JsonWriter&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override;
};

// Sprites and sounds named by tag, loaded at once from the bundle that the tag's chunk registered.
class AssetConverter : public engine::JsonConverter
{
public:
    void AddBundle(const std::shared_ptr<ManagedAssetBundle>& bundle, const std::vector<std::string>& tags);
    const std::shared_ptr<ManagedAssetBundle>* BundleFor(const std::string& tag) const;
    // Asset to tag, of this run; cleared by ClearRun.
    const std::map<const void*, std::string>& AssetsThisRun() const { return assetsThisRun_; }
    const std::map<const void*, std::string>& AssetsToId() const { return assetsToId_; }
    void ClearRun() { assetsThisRun_.clear(); }

    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override;

private:
    std::unordered_map<std::string, std::shared_ptr<ManagedAssetBundle>> idToBundle_;
    std::map<const void*, std::string> assetsToId_;
    std::map<const void*, std::string> assetsThisRun_;
    std::vector<std::shared_ptr<void>> kept_; // what the tables point at stays alive
};

// Members typed as deferred assets: one shared deferred asset per tag, loaded on first use.
class DeferredAssetConverter : public engine::JsonConverter
{
public:
    explicit DeferredAssetConverter(AssetConverter& assets) : assets_(assets) {}
    const std::map<std::string, std::shared_ptr<DeferredAssetBase>>& AssetsThisRun() const
    {
        return thisRun_;
    }
    // Forgets the run's assets; `dropThem` also forgets them for good (a failed run).
    void ClearRun(bool dropThem = false);

    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry&) const override;

private:
    AssetConverter& assets_;
    std::map<std::string, std::shared_ptr<DeferredAssetBase>> deferred_;
    std::map<std::string, std::shared_ptr<DeferredAssetBase>> thisRun_;
};

// Variable objects {"Key", "Type", "Value"} of the flowchart file: each becomes a public variable of the
// flowchart.
class VariableConverter : public engine::JsonConverter
{
public:
    explicit VariableConverter(verdel::Flowchart& flowchart) : flowchart_(flowchart) {}
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    verdel::Flowchart& flowchart_;
};

// A variable named by its key, in the commands of the flowchart file.
class VariableKeyConverter : public engine::JsonConverter
{
public:
    explicit VariableKeyConverter(verdel::Flowchart& flowchart) : flowchart_(flowchart) {}
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    verdel::Flowchart& flowchart_;
};

// An inventory item of the entity file: the item the inventory already holds under its raw entity tag, else
// a new one read from the object.
class InventoryItemConverter : public engine::JsonConverter
{
public:
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;
};

// A story character of the entity file: a new scene object "Character: " + its name, carrying the character
// (switchable when that class is asked for).
class CharacterReaderConverter : public engine::JsonConverter
{
public:
    // Makes and fills a character from the object; the reader's converters read its members.
    MadeCharacter Make(engine::JsonView json, bool switchable, engine::JsonReader& reader);
    // The objects made in this run, and forgetting them.
    const std::vector<engine::GameObject*>& Made() const { return made_; }
    void ClearRun() { made_.clear(); }
    void Read(engine::JsonView json, const engine::ValueType& type, void* target,
              engine::JsonReader&) override;

protected:
    bool CanConvert(const engine::ValueType& type, const engine::Registry& types) const override;

private:
    std::vector<engine::GameObject*> made_;
};

} // namespace quillmere
