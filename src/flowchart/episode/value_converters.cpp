/*
 * Converts single JSON values into the vectors, colours, assets, variables, inventory items and
 * characters of a story. For each value CanConvert decides by type and Read then fills the target,
 * so several Read methods rely on what CanConvert has already checked. Converters for references
 * find or make an object elsewhere and finish with Point, which stores it in the target. Malformed
 * values throw ReadError, while an asset that can't be found is logged and the read goes on. The
 * asset converters also keep what they have made: DeferredAssetConverter finds its bundles through
 * AssetConverter, so AddBundle must have named a tag before either can load it.
 */
#include "flowchart/episode/value_converters.h"

#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/member_access.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"
#include "flowchart/episode/asset_values.h"
#include "flowchart/ports/inventory_items.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/text_rules.h"
#include "text/engine/hex_colour.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace quillmere
{
namespace
{
void Point(const engine::Registry& types, const engine::ValueType& type, void* target,
           engine::ObjectRef object)
{
    engine::MemberAccess::SetReference(types, {&type, target}, object);
}

// Pairs the object's real class with the address of the whole object. The cast to void* matters:
// typeid gives the most derived class, and a pointer to a base part may differ from the start of
// that object. T must have a virtual method for both to work.
template <class T>
engine::ObjectRef RefOf(const engine::Registry& types, T& object)
{
    return {types.Find(typeid(object)), dynamic_cast<void*>(&object)};
}

// True when the type is a reference to `base` or a class derived from it. A null base gives false,
// so callers can pass a lookup result without checking it.
bool RefersTo(const engine::ValueType& type, const engine::TypeInfo* base, const engine::Registry& types)
{
    if (type.kind != engine::ValueKind::Reference || !base)
        return false;
    const engine::TypeInfo* target = types.Find(type.target);
    return target && target->Is(*base);
}

// Takes a colour name in any case, or '#' followed by 3, 4, 6 or 8 hex digits. Anything else, the
// empty text included, gives no colour rather than an error, so that the caller can try again.
std::optional<glm::vec4> ParseHtmlColour(std::string_view text)
{
    static const std::pair<std::string_view, glm::vec4> names[] = {{"red", {1, 0, 0, 1}},
                                                                   {"cyan", {0, 1, 1, 1}},
                                                                   {"blue", {0, 0, 1, 1}},
                                                                   {"darkblue", {0, 0, 0.627f, 1}},
                                                                   {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
                                                                   {"purple", {0.502f, 0, 0.502f, 1}},
                                                                   {"yellow", {1, 1, 0, 1}},
                                                                   {"lime", {0, 1, 0, 1}},
                                                                   {"fuchsia", {1, 0, 1, 1}},
                                                                   {"magenta", {1, 0, 1, 1}},
                                                                   {"white", {1, 1, 1, 1}},
                                                                   {"silver", {0.753f, 0.753f, 0.753f, 1}},
                                                                   {"grey", {0.502f, 0.502f, 0.502f, 1}},
                                                                   {"gray", {0.502f, 0.502f, 0.502f, 1}},
                                                                   {"black", {0, 0, 0, 1}},
                                                                   {"orange", {1, 0.647f, 0, 1}},
                                                                   {"brown", {0.647f, 0.165f, 0.165f, 1}},
                                                                   {"maroon", {0.502f, 0, 0, 1}},
                                                                   {"green", {0, 0.502f, 0, 1}},
                                                                   {"olive", {0.502f, 0.502f, 0, 1}},
                                                                   {"navy", {0, 0, 0.502f, 1}},
                                                                   {"teal", {0, 0.502f, 0.502f, 1}},
                                                                   {"aqua", {0, 1, 1, 1}}};
    for (const auto& [name, colour] : names)
        if (verdel::EqualsIgnoringCase(text, name))
            return colour;
    if (text.empty() || text[0] != '#')
        return std::nullopt;
    text.remove_prefix(1);
    // All digits are checked before any is used, so the sums below never see the negative result
    // for a bad one.
    for (char c : text)
        if (HexDigit(c) < 0)
            return std::nullopt;
    // Alpha starts at 1 and stays there for the forms without an alpha part, 3 and 6 digits.
    glm::vec4 colour{0, 0, 0, 1};
    if (text.size() == 3 || text.size() == 4)
    {
        // One digit stands for the same digit twice, and 17 does that: "8" gives 8 * 17 = 136,
        // which is hex 88, and "f" gives 255.
        for (std::size_t i = 0; i < text.size(); ++i)
            colour[int(i)] = float(HexDigit(text[i]) * 17) / 255.0f;
        return colour;
    }
    if (text.size() == 6 || text.size() == 8)
    {
        // Two digits make one component: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
        // 0.502.
        for (std::size_t i = 0; i < text.size() / 2; ++i)
            colour[int(i)] = float(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1])) / 255.0f;
        return colour;
    }
    return std::nullopt;
}
} // namespace

bool VectorConverter::CanConvert(const engine::ValueType& type, const engine::Registry&) const
{
    return type.Is<glm::vec2>() || type.Is<glm::vec3>() || type.Is<glm::vec4>();
}

void VectorConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                           engine::JsonReader&)
{
    if (!json.IsArray())
        throw engine::ReadError("Expected an array of numbers for a vector");
    const std::size_t size = json.Size();
    const std::size_t wanted = type.Is<glm::vec2>() ? 2 : type.Is<glm::vec3>() ? 3 : 4;
    // The count must match the type exactly: two numbers for a vec3 throw, and missing components
    // are not filled with zero. Nothing has been written to the target at this point.
    if (size < 2 || size > 4 || size != wanted)
        throw engine::ReadError(fmt::format("{0} is not a valid number of arguments for a vector.", size));
    // The glm float vectors hold their components one after another, so one loop serves all three
    // sizes.
    auto* components = static_cast<float*>(target);
    for (std::size_t i = 0; i < size; ++i)
        components[i] = float(json[i].AsDouble());
}

engine::JsonValue VectorConverter::Write(const void* source, const engine::ValueType& type,
                                         engine::JsonWriter&)
{
    // The size comes from the type alone; the last case, 4, is right only because CanConvert
    // admits no other types.
    const std::size_t size = type.Is<glm::vec2>() ? 2 : type.Is<glm::vec3>() ? 3 : 4;
    const auto* components = static_cast<const float*>(source);
    engine::JsonValue array = engine::JsonValue::Array();
    for (std::size_t i = 0; i < size; ++i)
        array.Push(engine::JsonValue(double(components[i])));
    return array;
}

bool ColorConverter::CanConvert(const engine::ValueType& type, const engine::Registry&) const
{
    return type.Is<verdel::Color>();
}

void ColorConverter::Read(engine::JsonView json, const engine::ValueType&, void* target, engine::JsonReader&)
{
    const std::string text(json.AsString());
    auto colour = ParseHtmlColour(text);
    // Text without '#' gets a second try as hex digits, which is how the form produced by Write is
    // read back. Names are tried first, and text that already has '#' is not tried again.
    if (!colour && !text.starts_with('#'))
        colour = ParseHtmlColour("#" + text);
    if (!colour)
        throw engine::ReadError("'" + text + "' is not a valid HTML colour");
    static_cast<verdel::Color*>(target)->rgba = *colour;
}

engine::JsonValue ColorConverter::Write(const void* source, const engine::ValueType&, engine::JsonWriter&)
{
    const glm::vec4& c = static_cast<const verdel::Color*>(source)->rgba;
    // Values outside 0 to 1 are clamped so that each fits two hex digits, then rounded to the
    // nearest step. The colour (1, 0.5, 0, 1) becomes 255, 128, 0, 255 and is written as
    // "FF8000FF", always with alpha. Reading it back gives 0.502 for the 0.5.
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return engine::JsonValue(
        fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
}

// A tag that is already known moves to the new bundle, so the last bundle added wins.
void AssetConverter::AddBundle(const std::shared_ptr<ManagedAssetBundle>& bundle,
                               const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags)
        idToBundle_[tag] = bundle;
}

// The result points into the map, or is null for an unknown tag. It is good only as long as that
// entry stays, so use it at once and don't store it.
const std::shared_ptr<ManagedAssetBundle>* AssetConverter::BundleFor(const std::string& tag) const
{
    auto found = idToBundle_.find(tag);
    return found == idToBundle_.end() ? nullptr : &found->second;
}

bool AssetConverter::CanConvert(const engine::ValueType& type, const engine::Registry&) const
{
    return type.Is<std::shared_ptr<engine::Sprite>>() || type.Is<std::shared_ptr<engine::AudioClip>>();
}

// The target is treated differently by case: a blank or unknown tag leaves it as it was, while a
// failed load stores null in it. The bundle logs that failure itself, so nothing more is logged
// here.
void AssetConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                          engine::JsonReader&)
{
    const std::string tag(json.AsString());
    if (verdel::IsBlank(tag))
        return;
    auto bundle = idToBundle_.find(tag);
    if (bundle == idToBundle_.end())
    {
        engine::Log::Error("Can't find asset with tag '" + tag + "'");
        return;
    }
    // Holds a sprite or a clip without its type, so that the bookkeeping below is the same for
    // both.
    std::shared_ptr<void> asset;
    if (type.Is<std::shared_ptr<engine::Sprite>>())
    {
        auto sprite = bundle->second->LoadAsset<engine::Sprite>(tag);
        *static_cast<std::shared_ptr<engine::Sprite>*>(target) = sprite;
        asset = sprite;
    }
    else
    {
        auto clip = bundle->second->LoadAsset<engine::AudioClip>(tag);
        *static_cast<std::shared_ptr<engine::AudioClip>*>(target) = clip;
        asset = clip;
    }
    if (!asset)
        return;
    // The maps use the asset's address as key, and kept_ holds the asset so that the address can't
    // pass to another one meanwhile. The move comes last because it empties `asset`.
    assetsToId_[asset.get()] = tag;
    assetsThisRun_[asset.get()] = tag;
    kept_.push_back(std::move(asset));
}

// Ends a run. With `dropThem` the assets first made in this run are forgotten, and the next read
// of their tags makes them again; without it they stay for later reads. Assets from earlier runs
// are untouched either way, because thisRun_ lists only new ones.
void DeferredAssetConverter::ClearRun(bool dropThem)
{
    if (dropThem)
        for (const auto& [tag, asset] : thisRun_)
            deferred_.erase(tag);
    thisRun_.clear();
}

bool DeferredAssetConverter::CanConvert(const engine::ValueType& type, const engine::Registry&) const
{
    return type.kind == engine::ValueKind::Opaque && FindDeferredAssetKind(type.id) != nullptr;
}

void DeferredAssetConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                  engine::JsonReader&)
{
    // Null leaves the target as it was and is not an error.
    if (json.IsNull())
        return;
    const DeferredAssetKind* kind = FindDeferredAssetKind(type.id);
    if (!kind)
    {
        engine::Log::Error("[DeferredAssetConverter] Can't find matching constructor for type '" +
                           std::string(type.name) + "'");
        return;
    }
    const std::string tag(json.AsString());
    // Each tag is made once, and later reads of it share that object. Such a hit is not added to
    // thisRun_, so ClearRun can't drop an asset that an earlier run made.
    if (auto existing = deferred_.find(tag); existing != deferred_.end())
    {
        kind->assign(target, existing->second);
        return;
    }
    if (const auto* bundle = assets_.BundleFor(tag))
    {
        auto asset = kind->make(tag, *bundle);
        deferred_[tag] = asset;
        thisRun_[tag] = asset;
        kind->assign(target, asset);
        return;
    }
    engine::Log::Error("[DeferredAssetConverter] Can't find bundle for asset with tag '" + tag + "'");
}

// Accepts the same types as VariableKeyConverter, so the type alone doesn't tell the two apart:
// this one reads a full definition and makes the variable, the other reads a key and finds one.
bool VariableConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    return RefersTo(type, types.Find<verdel::Variable>(), types);
}

void VariableConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                             engine::JsonReader& reader)
{
    // The shape, "Type" and "Key" are checked before a component is added, so a definition lacking
    // one of them leaves the flowchart unchanged.
    if (!json.IsObject())
        throw engine::ReadError("Expected a variable object");
    const engine::JsonView kind = json.Find("Type");
    if (!kind.Exists())
        throw engine::ReadError("Variable object has no 'Type' property.");
    const engine::JsonView key = json.Find("Key");
    if (!key.Exists())
        throw engine::ReadError("Variable object has no 'Key' property.");
    const std::string kindName(kind.AsString());
    const std::string keyText(key.AsString());
    const engine::JsonView value = json.Find("Value");
    engine::GameObject& object = flowchart_.Owner();
    verdel::Variable* made = nullptr;
    if (verdel::EqualsIgnoringCase(kindName, "string"))
    {
        auto& v = object.AddComponent<verdel::StringVariable>();
        // A null value means an empty string here and false for a boolean; an integer keeps the
        // value it was constructed with.
        v.value_ = value.IsNull() ? std::string() : std::string(value.AsString());
        made = &v;
    }
    else if (verdel::EqualsIgnoringCase(kindName, "boolean"))
    {
        auto& v = object.AddComponent<verdel::BooleanVariable>();
        v.value_ = value.IsNull() ? false : value.AsBool();
        made = &v;
    }
    else if (verdel::EqualsIgnoringCase(kindName, "integer"))
    {
        auto& v = object.AddComponent<verdel::IntegerVariable>();
        if (!value.IsNull())
            reader.Read(value, v.value_);
        made = &v;
    }
    else
        throw engine::ReadError("Variables with type '" + kindName + "' not currently supported.");
    // The variable is a component of the flowchart's own object. The flowchart's list and the
    // target only point to it, so it must not be deleted through either.
    made->SetKey(keyText);
    flowchart_.Variables().push_back(made);
    made->SetScope(verdel::VariableScope::Public);
    Point(reader.Types(), type, target, RefOf(reader.Types(), *made));
}

bool VariableKeyConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    return RefersTo(type, types.Find<verdel::Variable>(), types);
}

void VariableKeyConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                engine::JsonReader& reader)
{
    const std::string key(json.AsString());
    // The variable must exist already: a key read before its definition throws, so definitions
    // have to come first.
    verdel::Variable* variable = flowchart_.GetVariable(key);
    if (!variable)
        throw engine::ReadError("Can't find variable with key '" + key + "'");
    Point(reader.Types(), type, target, RefOf(reader.Types(), *variable));
}

bool InventoryItemConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    // Without an inventory port this answers false, which is why Read uses the port without
    // checking it.
    auto* items = engine::Port<InventoryItems>::Get();
    return items && RefersTo(type, items->ItemType(), types);
}

void InventoryItemConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                  engine::JsonReader& reader)
{
    auto* items = engine::Port<InventoryItems>::Get();
    if (!json.IsObject())
        throw engine::ReadError("Expected an inventory item object");
    // An item the inventory already holds under this tag is used as it is, and the other
    // properties in the JSON are ignored. A missing tag, or one it doesn't hold, leads to a new
    // item.
    if (engine::JsonView tag = json.Find("RawEntityTag"); tag.IsString())
        if (engine::ObjectRef held = items->TryGetItemByTag(tag.AsString()))
        {
            Point(reader.Types(), type, target, held);
            return;
        }
    // Not null here, because CanConvert has already found this class in the registry.
    const engine::TypeInfo* declared = reader.Types().Find(type.target);
    engine::ObjectRef item = items->NewItem(*declared);
    if (!item)
        throw engine::ReadError("The inventory cannot make a " + declared->FullName());
    {
        // The converter steps aside only while the new item is filled, and is back in use before
        // the reference is stored.
        auto aside = StepAside();
        reader.ReadObject(json, item);
    }
    Point(reader.Types(), type, target, item);
}

bool CharacterReaderConverter::CanConvert(const engine::ValueType& type, const engine::Registry& types) const
{
    auto* characters = engine::Port<CharacterClasses>::Get();
    return characters && RefersTo(type, characters->CharacterType(), types);
}

// Makes the character first and fills it from the same JSON afterwards, because its name is needed
// to create it. Callers need the CharacterClasses port to be set, as it is not checked here.
MadeCharacter CharacterReaderConverter::Make(engine::JsonView json, bool switchable,
                                             engine::JsonReader& reader)
{
    if (!json.IsObject())
        throw engine::ReadError("Expected a character object");
    // A missing, blank or non-text "NameText" keeps this default, so the object is made as
    // "Character: Unnamed".
    std::string name = "Unnamed";
    if (engine::JsonView text = json.Find("NameText"); text.IsString() && !verdel::IsBlank(text.AsString()))
        name = std::string(text.AsString());
    MadeCharacter made =
        engine::Port<CharacterClasses>::Get()->MakeCharacter("Character: " + name, switchable);
    if (!made.component)
        throw engine::ReadError("No character could be made for " + name);
    // Recorded before the properties are read, so a character whose reading throws is still in the
    // list.
    made_.push_back(made.object);
    reader.ReadObject(json, made.component);
    return made;
}

void CharacterReaderConverter::Read(engine::JsonView json, const engine::ValueType& type, void* target,
                                    engine::JsonReader& reader)
{
    auto* characters = engine::Port<CharacterClasses>::Get();
    const engine::TypeInfo* requested = reader.Types().Find(type.target);
    // Only a member declared as exactly the switchable class gets a switchable character; a class
    // derived from it does not. The null check keeps an unknown class from matching a port that
    // names no switchable class.
    MadeCharacter made = Make(json, requested && requested == characters->SwitchableCharacterType(), reader);
    Point(reader.Types(), type, target, made.component);
}

} // namespace quillmere
