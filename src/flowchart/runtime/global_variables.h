#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "flowchart/runtime/operators.h"

#include <map>
#include <string>

namespace verdel
{

class Variable;

// The runtime manager's table of global variables: each key's twin is a public variable on the manager's
// "GlobalVariables" flowchart, made on first use with the first user's value.
class GlobalVariables : public engine::Component
{
public:
    void Awake() override;

    // The twin, or none.
    Variable* GetVariable(const std::string& key) const;
    template <class V>
    V* GetOrAdd(const std::string& key, const typename V::ValueType& value);

    // The twin of a global variable of kind V; none (after an error) when the key has another kind, or
    // when the manager is gone.
    template <class V>
    static V* TwinOf(const std::string& key, const typename V::ValueType& value);

private:
    engine::GameObject* holder_ = nullptr;
    std::map<std::string, Variable*, std::less<>> variables_;
};

GlobalVariables* CurrentGlobalVariables();
void LogGlobalKindClash(const std::string& key);

template <class V>
V* GlobalVariables::GetOrAdd(const std::string& key, const typename V::ValueType& value)
{
    if (auto found = variables_.find(key); found != variables_.end())
    {
        if (auto* same = dynamic_cast<V*>(found->second))
            return same;
        LogGlobalKindClash(key);
        return nullptr;
    }
    if (!holder_)
        return nullptr;
    V& twin = holder_->AddComponent<V>();
    twin.SetKey(key);
    twin.SetScope(VariableScope::Public);
    twin.value_ = value;
    variables_.emplace(key, &twin);
    return &twin;
}

template <class V>
V* GlobalVariables::TwinOf(const std::string& key, const typename V::ValueType& value)
{
    GlobalVariables* table = CurrentGlobalVariables();
    return table ? table->GetOrAdd<V>(key, value) : nullptr;
}

} // namespace verdel
