/*
 * Moves story variables from saved records or another flowchart into a flowchart's typed
 * components. LoadSaved finds or creates each variable and lets Assign convert the saved JSON to
 * that component's class; CopyAll tries the four story classes in turn through CopyAs, then
 * empties the source. Something that does not fit throws partway, and the variables handled before
 * it keep their new values.
 */
#include "playback/controller/story_variables.h"

#include "engine/scene/game_object.h"

#include <cmath>

namespace quillmere
{
namespace
{
// LoadSaved calls this only for a key the flowchart lacks, so Create adds a component here. The
// kind is compared exactly: "Bool" would throw.
verdel::Variable* CreateByKind(verdel::Flowchart& flowchart, const std::string& key, const std::string& kind)
{
    if (kind == "bool")
        return StoryVariables::Create<bool>(flowchart, key);
    if (kind == "string")
        return StoryVariables::Create<std::string>(flowchart, key);
    if (kind == "int")
        return StoryVariables::Create<std::int32_t>(flowchart, key);
    if (kind == "float")
        return StoryVariables::Create<float>(flowchart, key);
    throw std::invalid_argument("Unsupported variable type (" + kind + ").");
}

std::string ClassName(const verdel::Variable* variable)
{
    // Dereferencing makes typeid report the object's actual class and not the base. The spelling
    // is implementation-defined, so it is fit only for messages.
    return variable ? typeid(*variable).name() : "null";
}

double Number(const engine::JsonView value, const std::string& key, const verdel::Variable* variable)
{
    if (!value.IsNumber())
        throw std::invalid_argument("Unsupported variable value (" + key + ": " + ClassName(variable) + ").");
    return value.AsDouble();
}

// The class of the component decides the conversion, not the saved kind: a saved 3.7 becomes 3 in
// an integer variable. A boolean takes only a JSON boolean, and a null becomes an empty string in
// a string variable.
void Assign(verdel::Variable* variable, const std::string& key, const engine::JsonValue& saved)
{
    const engine::JsonView value = saved.View();
    if (auto* boolean = dynamic_cast<verdel::BooleanVariable*>(variable))
    {
        if (value.Kind() != engine::JsonKind::Bool)
            throw std::invalid_argument("Unsupported variable value (" + key + ": bool).");
        boolean->SetValue(value.AsBool());
    }
    else if (auto* text = dynamic_cast<verdel::StringVariable*>(variable))
        text->SetValue(value.IsNull() ? std::string() : std::string(value.AsString()));
    else if (auto* integer = dynamic_cast<verdel::IntegerVariable*>(variable))
    {
        // The range is checked before the cast, because converting a double that does not fit an
        // int32 is undefined. The test is written negated so that NaN, for which every comparison
        // is false, is rejected as well; 2147483647.5 passes and is cut to 2147483647.
        const double number = Number(value, key, variable);
        if (!(std::fabs(number) < 2147483648.0))
            throw std::invalid_argument("Unsupported variable value (" + key + ": int).");
        integer->SetValue(std::int32_t(number));
    }
    else if (auto* real = dynamic_cast<verdel::FloatVariable*>(variable))
        real->SetValue(float(Number(value, key, variable)));
    else
        throw std::invalid_argument("Unsupported variable type (" + key + ": " + ClassName(variable) + ").");
}

// False means only that the source is of another class, which tells CopyAll to try the next one.
template <class V>
bool CopyAs(verdel::Variable& source, verdel::Flowchart& to)
{
    auto* typed = dynamic_cast<V*>(&source);
    if (!typed)
        return false;
    using T = typename V::ValueType;
    // Create makes sure the key exists, because Update changes nothing when it does not.
    StoryVariables::Create<T>(to, source.Key());
    StoryVariables::Update<T>(to, source.Key(), typed->Value());
    return true;
}
} // namespace

void StoryVariables::CopyAll(verdel::Flowchart& from, verdel::Flowchart& to)
{
    for (verdel::Variable* source : from.Variables())
    {
        if (!source)
            continue;
        if (!CopyAs<verdel::StringVariable>(*source, to) && !CopyAs<verdel::BooleanVariable>(*source, to) &&
            !CopyAs<verdel::IntegerVariable>(*source, to) && !CopyAs<verdel::FloatVariable>(*source, to))
            throw std::invalid_argument("We don't handle variables of type '" + ClassName(source) + "' yet.");
        if (verdel::Variable* target = to.GetVariable(source->Key()))
            target->SetScope(verdel::VariableScope::Public);
    }
    // Reached only when every variable was copied; a throw above leaves the source's variables in
    // place.
    DestroyAll(from);
}

void StoryVariables::DestroyAll(verdel::Flowchart& flowchart)
{
    for (verdel::Variable* variable : flowchart.Variables())
        if (variable)
            engine::GameObject::Destroy(*variable);
    // The list holds plain pointers, so it must not keep them once their components are destroyed.
    flowchart.Variables().clear();
}

void StoryVariables::LoadSaved(verdel::Flowchart& flowchart, const engine::OrderedMap<SavedVariable>& saved)
{
    for (const auto& [key, variable] : saved)
    {
        verdel::Variable* target = flowchart.GetVariable(key);
        if (!target)
            target = CreateByKind(flowchart, key, variable.Type);
        Assign(target, key, variable.Value);
        target->SetScope(verdel::VariableScope::Public);
    }
}

} // namespace quillmere
