#pragma once

#include "engine/io/asset_bundle.h"
#include "flowchart/episode/deferred_asset.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

// A whole number from minValue up to but not including maxValue.
class RandomInteger : public Command
{
public:
    void OnEnter() override;
    IntegerVariable* variable = nullptr;
    IntegerData minValue;
    IntegerData maxValue;
    static void Describe(engine::Type<RandomInteger>& type);
};

class RandomFloat : public Command
{
public:
    void OnEnter() override;
    FloatVariable* variable = nullptr;
    FloatData minValue;
    FloatData maxValue;
    static void Describe(engine::Type<RandomFloat>& type);
};

// Reads a decimal number (a point, whatever the locale) into an integer (truncated toward zero, held
// within 32 bits) or a float variable; a text that is not a number changes nothing, with a warning.
class FromString : public Command
{
public:
    void OnEnter() override;
    StringVariable* sourceString = nullptr;
    Variable* outValue = nullptr;
    static void Describe(engine::Type<FromString>& type);
};

class ToString : public Command
{
public:
    void OnEnter() override;
    Variable* variable = nullptr;
    StringVariable* outValue = nullptr;
    static void Describe(engine::Type<ToString>& type);
};

class ReadTextFile : public Command
{
public:
    void OnEnter() override;
    std::shared_ptr<quillmere::DeferredAsset<engine::TextAsset>> textFile;
    StringVariable* stringVariable = nullptr;
    static void Describe(engine::Type<ReadTextFile>& type);
};

// Resets the flowchart: the commands' state and the variables' start values, each as selected.
class Reset : public Command
{
public:
    void OnEnter() override;
    bool resetCommands = true;
    bool resetVariables = true;
    static void Describe(engine::Type<Reset>& type);
};

// The preference of the save-key commands: the save profile, "_" and the key after substitution; none for
// an empty key.
std::string SaveKeyOf(const Command& command, const StringData& key);

class SaveVariable : public Command
{
public:
    void OnEnter() override;
    StringData key;
    Variable* variable = nullptr;
    static void Describe(engine::Type<SaveVariable>& type);
};

// A missing key reads as 0, 0.0, empty text or false, and is stored all the same.
class LoadVariable : public Command
{
public:
    void OnEnter() override;
    StringData key;
    Variable* variable = nullptr;
    static void Describe(engine::Type<LoadVariable>& type);
};

class DeleteSaveKey : public Command
{
public:
    void OnEnter() override;
    StringData key;
    static void Describe(engine::Type<DeleteSaveKey>& type);
};

// Sets the process-wide save profile (empty at start).
class SetSaveProfile : public Command
{
public:
    void OnEnter() override;
    std::string saveProfileName;
    static const std::string& Profile();
    static void SetProfile(std::string profile);
    static void Describe(engine::Type<SetSaveProfile>& type);
};

} // namespace verdel
