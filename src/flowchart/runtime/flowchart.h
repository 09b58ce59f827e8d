#pragma once

#include "engine/reflect/type.h"
#include "engine/scene/component.h"
#include "flowchart/runtime/text/string_substituter.h"
#include "flowchart/runtime/variable.h"

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace verdel
{

class Block;
class Command;

// The story flowchart: its blocks, commands and variables are components of its own object. It records the
// last block and command run by a foreground block, which is the reader's position. While enabled it is a
// substitution handler for its public variables.
class Flowchart : public engine::Component, public ISubstitutionHandler
{
public:
    using Action = std::function<void()>;

    void OnEnable() override;
    void OnDisable() override;

    // Starts the block's routine as a routine of this flowchart, which runs it at once up to its first wait.
    // Refused (false, with a log line) for no block, a block of another object, or a running block.
    bool ExecuteBlock(Block* block, int commandIndex = 0, Action onComplete = {});
    void ExecuteBlock(std::string_view blockName);
    bool ExecuteIfHasBlock(std::string_view blockName);
    void StopBlock(std::string_view blockName);
    void StopAllBlocks();

    // Exact, capitals included.
    Block* FindBlock(std::string_view blockName) const;
    bool HasBlock(std::string_view blockName) const { return FindBlock(blockName) != nullptr; }
    std::vector<Block*> GetBlocks() const;
    Block& CreateBlock(glm::vec2 position);
    std::string GetUniqueBlockKey(std::string_view originalKey, const Block* ignore = nullptr) const;
    bool HasExecutingBlocks() const;
    std::vector<Block*> GetExecutingBlocks() const;
    const std::string& GetName() const;
    bool IsActive() const;

    void RegisterCommandRun(const Block& block, const Command& command);
    int LastBlockId = -1;
    int LastCommandId = -1;
    // Playback's; the runtime never changes it.
    bool IsFinished = false;

    std::int32_t Version() const { return version_; }
    void SetVersion(std::int32_t version) { version_ = version; }
    const std::string& LocalizationId() const { return localizationId_; }
    void SetLocalizationId(std::string id) { localizationId_ = std::move(id); }

    // Variables, in list order. Lookups by key are exact.
    std::vector<Variable*>& Variables() { return variables_; }
    std::size_t VariableCount() const { return variables_.size(); }
    Variable* GetVariable(std::string_view key) const;
    // The first variable with the key when it is of kind V; none for another kind; none and a warning when
    // no variable has the key.
    template <class V>
    V* GetVariable(std::string_view key) const;
    bool HasVariable(std::string_view key) const { return GetVariable(key) != nullptr; }
    // Only checks (with the warning) that a variable of kind V has the key.
    template <class V>
    void SetVariable(std::string_view key, V* variable) const;

    bool GetBooleanVariable(std::string_view key) const;
    std::int32_t GetIntegerVariable(std::string_view key) const;
    float GetFloatVariable(std::string_view key) const;
    std::string GetStringVariable(std::string_view key) const;
    void SetBooleanVariable(std::string_view key, bool value);
    void SetIntegerVariable(std::string_view key, std::int32_t value);
    void SetFloatVariable(std::string_view key, float value);
    void SetStringVariable(std::string_view key, std::string value);

    // Replaces each "{$key}" by this flowchart's private variable of that key, then runs every registered
    // substitution handler over the text (the public variables of every enabled flowchart, the story's
    // string references), pass after pass; placeholders that nothing knows stay.
    std::string SubstituteVariables(const std::string& text) const;
    // This flowchart's public variables, in place; whether anything changed.
    bool SubstituteStrings(std::string& text) override;

    // Every enabled flowchart.
    static const std::vector<Flowchart*>& CachedFlowcharts();

    static void Describe(engine::Type<Flowchart>& type);

private:
    void WarnMissing(std::string_view key) const;

    std::int32_t version_ = 0;
    std::vector<Variable*> variables_;
    std::string description_;
    std::string localizationId_;
};

template <class V>
V* Flowchart::GetVariable(std::string_view key) const
{
    if (Variable* found = GetVariable(key))
        return dynamic_cast<V*>(found);
    WarnMissing(key);
    return nullptr;
}

template <class V>
void Flowchart::SetVariable(std::string_view key, V*) const
{
    for (Variable* variable : variables_)
        if (dynamic_cast<V*>(variable) && variable->Key() == key)
            return;
    WarnMissing(key);
}

} // namespace verdel
