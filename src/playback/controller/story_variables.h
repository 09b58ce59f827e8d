#pragma once

#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/progress/episode_progress.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace quillmere
{

// The variable class of a story value type: string, 32-bit integer, 32-bit float or boolean.
template <class T>
struct VariableClassOf;
template <>
struct VariableClassOf<std::string>
{
    using type = verdel::StringVariable;
};
template <>
struct VariableClassOf<std::int32_t>
{
    using type = verdel::IntegerVariable;
};
template <>
struct VariableClassOf<float>
{
    using type = verdel::FloatVariable;
};
template <>
struct VariableClassOf<bool>
{
    using type = verdel::BooleanVariable;
};

// Typed access to the variables of one flowchart, as playback reads and writes them.
struct StoryVariables
{
    template <class T>
    static T Get(const verdel::Flowchart& flowchart, std::string_view key)
    {
        using V = typename VariableClassOf<T>::type;
        auto* variable = dynamic_cast<V*>(flowchart.GetVariable(key));
        return variable ? variable->Value() : T{};
    }

    // Adds a variable of T's class when the flowchart has none of the key.
    template <class T>
    static typename VariableClassOf<T>::type* Create(verdel::Flowchart& flowchart, const std::string& key)
    {
        using V = typename VariableClassOf<T>::type;
        if (verdel::Variable* existing = flowchart.GetVariable(key))
            return dynamic_cast<V*>(existing);
        V& variable = flowchart.Owner().AddComponent<V>();
        variable.SetKey(key);
        flowchart.Variables().push_back(&variable);
        return &variable;
    }

    template <class T>
    static void Update(verdel::Flowchart& flowchart, std::string_view key, T value)
    {
        using V = typename VariableClassOf<T>::type;
        if (auto* variable = dynamic_cast<V*>(flowchart.GetVariable(key)))
            variable->SetValue(std::move(value));
    }

    template <class T>
    static void Set(verdel::Flowchart& flowchart, const std::string& key, T value)
    {
        Create<T>(flowchart, key);
        Update<T>(flowchart, key, std::move(value));
    }

    // Copies every variable of `from` into `to` (created there when missing, of the same class), makes
    // them public, then removes every variable of `from`. Throws std::invalid_argument for a variable of
    // no story class.
    static void CopyAll(verdel::Flowchart& from, verdel::Flowchart& to);
    // Destroys every variable component of the flowchart and empties its list.
    static void DestroyAll(verdel::Flowchart& flowchart);

    // Copies saved variables into the flowchart, in document order (created by their saved kind when
    // missing, converted to the class of an existing one), each made public. Throws std::invalid_argument
    // for a kind or value that does not fit.
    static void LoadSaved(verdel::Flowchart& flowchart, const engine::OrderedMap<SavedVariable>& saved);
};

} // namespace quillmere
