/*
 * Fills CallableMethods with the component methods that commands can reach by name. Each entry
 * pairs a class name and a method name with a small function that takes the component first and
 * then the call's arguments, and forwards them. The strings are the keys, so renaming one breaks
 * the stories that use it, even though the code still compiles.
 */
#include "flowchart/runtime/commands/stock_callable_methods.h"

#include "engine/animation/animator.h"
#include "engine/media/audio_source.h"
#include "flowchart/runtime/commands/callable_methods.h"
#include "flowchart/runtime/flowchart.h"

namespace verdel
{
namespace
{
void RegisterFlowchartMethods()
{
    const std::string name = "Verdel.Flowchart";
    // The unary plus turns the lambda into a plain function pointer, whose type spells out the
    // component and argument types. It works only while the lambda captures nothing.
    CallableMethods::Define(
        name, "ExecuteBlock",
        +[](Flowchart& flowchart, const std::string& block) { flowchart.ExecuteBlock(block); });
    CallableMethods::Define(
        name, "StopBlock",
        +[](Flowchart& flowchart, const std::string& block) { flowchart.StopBlock(block); });
    CallableMethods::Define(name, "StopAllBlocks", +[](Flowchart& flowchart) { flowchart.StopAllBlocks(); });
    CallableMethods::Define(
        name, "SetBooleanVariable",
        +[](Flowchart& flowchart, const std::string& key, bool value)
        { flowchart.SetBooleanVariable(key, value); });
    CallableMethods::Define(
        name, "SetIntegerVariable",
        +[](Flowchart& flowchart, const std::string& key, std::int32_t value)
        { flowchart.SetIntegerVariable(key, value); });
    CallableMethods::Define(
        name, "SetFloatVariable",
        +[](Flowchart& flowchart, const std::string& key, float value)
        { flowchart.SetFloatVariable(key, value); });
    // The value is taken by copy so that it can be moved onward; the key is only read.
    CallableMethods::Define(
        name, "SetStringVariable",
        +[](Flowchart& flowchart, const std::string& key, std::string value)
        { flowchart.SetStringVariable(key, std::move(value)); });
}

void RegisterAudioSourceMethods()
{
    const std::string name = "Engine.AudioSource";
    CallableMethods::Define(name, "Play", +[](engine::AudioSource& source) { source.Play(); });
    CallableMethods::Define(name, "Pause", +[](engine::AudioSource& source) { source.Pause(); });
    CallableMethods::Define(name, "UnPause", +[](engine::AudioSource& source) { source.UnPause(); });
    CallableMethods::Define(name, "Stop", +[](engine::AudioSource& source) { source.Stop(); });
}

// "Play" is also a method name of the audio source, but here it needs a state name. The class name
// keeps the two entries apart.
void RegisterAnimatorMethods()
{
    const std::string name = "Engine.Animator";
    CallableMethods::Define(
        name, "Play", +[](engine::Animator& animator, const std::string& state) { animator.Play(state); });
    CallableMethods::Define(
        name, "SetTrigger",
        +[](engine::Animator& animator, const std::string& trigger) { animator.SetTrigger(trigger); });
    CallableMethods::Define(
        name, "ResetTrigger",
        +[](engine::Animator& animator, const std::string& trigger) { animator.ResetTrigger(trigger); });
}
} // namespace

// Each group registers under its own class name, so equal method names in different groups do not
// meet.
void RegisterStockCallableMethods()
{
    RegisterFlowchartMethods();
    RegisterAudioSourceMethods();
    RegisterAnimatorMethods();
}

} // namespace verdel
