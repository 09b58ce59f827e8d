/*
 * Fills variables from random numbers, text and assets, resets the flowchart, and keeps values in
 * the preference store. A command that lacks a reference it needs skips its work and still
 * continues. Saving, loading and deleting all build their store key through SaveKeyOf, from a
 * profile name shared by the whole process, so a value is found again only under the profile that
 * was set when it was saved.
 */
#include "flowchart/runtime/commands/variable_commands.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/io/preference_store.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/flowchart.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace verdel
{

// With no variable no number is drawn, so the random sequence does not advance.
void RandomInteger::OnEnter()
{
    if (variable)
        variable->SetValue(engine::Random::Range(minValue.Value(), maxValue.Value()));
    Continue();
}

void RandomFloat::OnEnter()
{
    if (variable)
        variable->SetValue(engine::Random::Range(minValue.Value(), maxValue.Value()));
    Continue();
}

namespace
{
// Accepts a text only if all of it, apart from surrounding white space, is one finite number: "
// +12.5\n" gives 12.5, while "12px" and a blank text give nothing.
std::optional<double> ParseNumber(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // std::from_chars does not accept a leading plus sign.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit, so the end is
    // checked as well. It also reads "inf" and "nan", which the finite test turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Drops the fraction toward zero, so -2.9 becomes -2. The limits are tested before the cast,
// because casting a double outside the int range is undefined; 3e9 becomes 2147483647.
std::int32_t TruncateToInt(double value)
{
    value = std::trunc(value);
    if (value >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= double(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}
} // namespace

// On a failed parse the target keeps its old value and a warning is logged. A target that is
// neither integer nor float is left alone.
void FromString::OnEnter()
{
    if (sourceString && outValue)
    {
        const std::string text = sourceString->Value();
        if (auto number = ParseNumber(text))
        {
            // The number arrives as a double, so a large integer stays exact: 16777217 would
            // become 16777216 if it went through a float.
            if (auto* integer = dynamic_cast<IntegerVariable*>(outValue))
                integer->SetValue(TruncateToInt(*number));
            else if (auto* real = dynamic_cast<FloatVariable*>(outValue))
                real->SetValue(static_cast<float>(*number));
        }
        else
            engine::Log::Warning("Failed to parse as number: " + text);
    }
    Continue();
}

void ToString::OnEnter()
{
    if (variable && outValue)
        outValue->SetValue(variable->ToText());
    Continue();
}

void ReadTextFile::OnEnter()
{
    // The variable changes only when the asset is really there; a missing one does not clear it.
    if (textFile && stringVariable)
        if (const auto& asset = textFile->AssetObject())
            stringVariable->SetValue(asset->text);
    Continue();
}

void Reset::OnEnter()
{
    if (Flowchart* flowchart = GetFlowchart())
    {
        // Commands come before variables, so a variable ends with what its own OnReset gives even
        // if a command's OnReset touched it. The loop covers every block of the flowchart, this
        // command's own included.
        if (resetCommands)
            for (Block* block : flowchart->GetBlocks())
                for (Command* command : block->CommandList())
                    command->OnReset();
        if (resetVariables)
            for (Variable* variable : flowchart->Variables())
                variable->OnReset();
    }
    Continue();
}

namespace
{
// Built on first use, so it is ready even for code that runs during static initialization. All
// flowcharts share it.
std::string& ProfileName()
{
    static std::string profile;
    return profile;
}

// Callers must test for null: without an open store they skip the access, and the flowchart goes
// on.
engine::PreferenceStore* Store()
{
    if (engine::PreferenceStore::IsOpen())
        return &engine::PreferenceStore::Instance();
    engine::Log::Warning("No preference store is open: the save key is ignored");
    return nullptr;
}
} // namespace

// Returns a reference to the shared name, so a caller that keeps it sees later changes; copy it to
// hold on to the present one.
const std::string& SetSaveProfile::Profile()
{
    return ProfileName();
}

// Affects only keys built from now on; values saved under the earlier profile stay where they are.
void SetSaveProfile::SetProfile(std::string profile)
{
    ProfileName() = std::move(profile);
}

void SetSaveProfile::OnEnter()
{
    SetProfile(saveProfileName);
    Continue();
}

// With profile "slot1" the key "gold" becomes "slot1_gold", after variables in the key are filled
// in. An empty key gives an empty result, which callers take as a sign to do nothing.
std::string SaveKeyOf(const Command& command, const StringData& key)
{
    std::string text = key.Value();
    if (text.empty())
        return {};
    if (Flowchart* flowchart = command.GetFlowchart())
        text = flowchart->SubstituteVariables(text);
    return ProfileName() + "_" + text;
}

void SaveVariable::OnEnter()
{
    const std::string name = SaveKeyOf(*this, key);
    if (!name.empty() && variable)
        if (engine::PreferenceStore* store = Store())
        {
            // A boolean is stored as the integer 1 or 0, since LoadVariable reads it back with
            // GetInt.
            if (auto* b = dynamic_cast<BooleanVariable*>(variable))
                store->SetInt(name, b->Value() ? 1 : 0);
            else if (auto* i = dynamic_cast<IntegerVariable*>(variable))
                store->SetInt(name, i->Value());
            else if (auto* f = dynamic_cast<FloatVariable*>(variable))
                store->SetFloat(name, f->Value());
            else if (auto* s = dynamic_cast<StringVariable*>(variable))
                store->SetString(name, s->Value());
            // Saved straight after the change, so the value does not depend on some later command
            // to save the store.
            store->Save();
        }
    Continue();
}

void LoadVariable::OnEnter()
{
    const std::string name = SaveKeyOf(*this, key);
    if (!name.empty() && variable)
        if (engine::PreferenceStore* store = Store())
        {
            // A key that is not in the store overwrites the variable with false, 0 or an empty
            // text; it does not keep its old value. For a boolean only a stored 1 counts as true.
            // The step through uint32 keeps the low 32 bits of an integer, so 4294967295 would
            // load as -1.
            if (auto* b = dynamic_cast<BooleanVariable*>(variable))
                b->SetValue(store->GetInt(name, 0) == 1);
            else if (auto* i = dynamic_cast<IntegerVariable*>(variable))
                i->SetValue(static_cast<std::int32_t>(static_cast<std::uint32_t>(store->GetInt(name, 0))));
            else if (auto* f = dynamic_cast<FloatVariable*>(variable))
                f->SetValue(static_cast<float>(store->GetFloat(name, 0.0)));
            else if (auto* s = dynamic_cast<StringVariable*>(variable))
                s->SetValue(store->GetString(name, std::string()));
        }
    Continue();
}

// Removes the key under the current profile only; the same key in other profiles stays.
void DeleteSaveKey::OnEnter()
{
    const std::string name = SaveKeyOf(*this, key);
    if (!name.empty())
        if (engine::PreferenceStore* store = Store())
        {
            store->DeleteKey(name);
            store->Save();
        }
    Continue();
}

void RandomInteger::Describe(engine::Type<RandomInteger>& type)
{
    type.Base<Command>()
        .Info("Variable", "Random Integer")
        .Member("variable", &RandomInteger::variable)
        .Member("minValue", &RandomInteger::minValue)
        .Member("maxValue", &RandomInteger::maxValue);
}
void RandomFloat::Describe(engine::Type<RandomFloat>& type)
{
    type.Base<Command>()
        .Info("Variable", "Random Float")
        .Member("variable", &RandomFloat::variable)
        .Member("minValue", &RandomFloat::minValue)
        .Member("maxValue", &RandomFloat::maxValue);
}
void FromString::Describe(engine::Type<FromString>& type)
{
    type.Base<Command>()
        .Info("Variable", "From String")
        .Member("sourceString", &FromString::sourceString)
        .Member("outValue", &FromString::outValue);
}
void ToString::Describe(engine::Type<ToString>& type)
{
    type.Base<Command>()
        .Info("Variable", "To String")
        .Member("variable", &ToString::variable)
        .Member("outValue", &ToString::outValue);
}
void ReadTextFile::Describe(engine::Type<ReadTextFile>& type)
{
    type.Base<Command>()
        .Info("Variable", "Read Text File")
        .Member("textFile", &ReadTextFile::textFile)
        .Member("stringVariable", &ReadTextFile::stringVariable);
}
void Reset::Describe(engine::Type<Reset>& type)
{
    type.Base<Command>()
        .Info("Variable", "Reset")
        .Member("resetCommands", &Reset::resetCommands)
        .Member("resetVariables", &Reset::resetVariables);
}
void SaveVariable::Describe(engine::Type<SaveVariable>& type)
{
    type.Base<Command>()
        .Info("Variable", "Save Variable")
        .Member("key", &SaveVariable::key)
        .Member("variable", &SaveVariable::variable);
}
void LoadVariable::Describe(engine::Type<LoadVariable>& type)
{
    type.Base<Command>()
        .Info("Variable", "Load Variable")
        .Member("key", &LoadVariable::key)
        .Member("variable", &LoadVariable::variable);
}
void DeleteSaveKey::Describe(engine::Type<DeleteSaveKey>& type)
{
    type.Base<Command>().Info("Variable", "Delete Save Key").Member("key", &DeleteSaveKey::key);
}
// Registers just the name to be set. The profile in force is static and belongs to no single
// command.
void SetSaveProfile::Describe(engine::Type<SetSaveProfile>& type)
{
    type.Base<Command>()
        .Info("Variable", "Set Save Profile")
        .Member("saveProfileName", &SetSaveProfile::saveProfileName);
}

} // namespace verdel
