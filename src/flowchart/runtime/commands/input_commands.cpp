/*
 * Implements two commands that read player input into story variables. GetAxis copies one named
 * axis into its output. GetKey resolves up to two keys, a positive and a negative one, through
 * Query, and turns the answers into a value that fits the type of the output variable. Both sample
 * the input once on entry and continue at once, so a story that wants to follow a key must run
 * them again.
 */
#include "flowchart/runtime/commands/input_commands.h"

#include "engine/input/input_axes.h"
#include "flowchart/runtime/variable.h"

#include <optional>

namespace verdel
{
namespace
{
// Maps stored key numbers to engine keys. None, and a number that no case names, give an empty
// result, which Query answers with false.
std::optional<engine::Key> ToKey(KeyCode code)
{
    switch (code)
    {
    case KeyCode::Backspace:
        return engine::Key::Backspace;
    case KeyCode::Tab:
        return engine::Key::Tab;
    case KeyCode::Return:
        return engine::Key::Enter;
    case KeyCode::Escape:
        return engine::Key::Escape;
    case KeyCode::Space:
        return engine::Key::Space;
    case KeyCode::A:
        return engine::Key::A;
    case KeyCode::C:
        return engine::Key::C;
    case KeyCode::D:
        return engine::Key::D;
    case KeyCode::S:
        return engine::Key::S;
    case KeyCode::V:
        return engine::Key::V;
    case KeyCode::W:
        return engine::Key::W;
    case KeyCode::X:
        return engine::Key::X;
    case KeyCode::Z:
        return engine::Key::Z;
    case KeyCode::Delete:
        return engine::Key::Delete;
    case KeyCode::UpArrow:
        return engine::Key::Up;
    case KeyCode::DownArrow:
        return engine::Key::Down;
    case KeyCode::RightArrow:
        return engine::Key::Right;
    case KeyCode::LeftArrow:
        return engine::Key::Left;
    case KeyCode::Home:
        return engine::Key::Home;
    case KeyCode::End:
        return engine::Key::End;
    case KeyCode::PageUp:
        return engine::Key::PageUp;
    case KeyCode::PageDown:
        return engine::Key::PageDown;
    case KeyCode::F11:
        return engine::Key::F11;
    case KeyCode::None:
        break;
    }
    return std::nullopt;
}
} // namespace

void GetAxis::OnEnter()
{
    const std::string name = axisName.Value();
    outValue.SetValue(axisRaw.Value() ? engine::InputAxes::GetAxisRaw(name)
                                      : engine::InputAxes::GetAxis(name));
    Continue();
}

bool GetKey::Query(KeyCode code, const std::string& name) const
{
    // A non-empty name decides alone: if it matches no key the query is false, and the code is not
    // tried instead.
    const std::optional<engine::Key> key = name.empty() ? ToKey(code) : engine::KeyFromName(name);
    if (!key)
        return false;
    switch (keyQueryType)
    {
    case KeyQueryType::Down:
        return engine::Input::KeyPressed(*key);
    case KeyQueryType::Up:
        return engine::Input::KeyReleased(*key);
    case KeyQueryType::State:
        return engine::Input::KeyHeld(*key);
    }
    // Reached when keyQueryType holds a number outside the enum.
    return false;
}

void GetKey::OnEnter()
{
    const bool positive = Query(keyCode, keyCodeName.Value());
    const bool negative = Query(keyCodeNegative, keyCodeNameNegative.Value());
    // The positive key wins when both answer: positive alone or both give 1, negative alone gives
    // -1, neither gives 0.
    const int sign = positive ? 1 : negative ? -1 : 0;
    // The casts pick the form that suits the variable. A boolean hears of the positive key alone,
    // so the negative key by itself gives false there but -1 in an integer or float. A null
    // outValue, or a variable of another type, fails all three casts and nothing is written.
    if (auto* flag = dynamic_cast<BooleanVariable*>(outValue))
        flag->SetValue(positive);
    else if (auto* integer = dynamic_cast<IntegerVariable*>(outValue))
        integer->SetValue(sign);
    else if (auto* real = dynamic_cast<FloatVariable*>(outValue))
        real->SetValue(float(sign));
    Continue();
}

void GetAxis::Describe(engine::Type<GetAxis>& type)
{
    type.Base<Command>()
        .Info("Input", "GetAxis")
        .Member("axisName", &GetAxis::axisName)
        .Member("axisRaw", &GetAxis::axisRaw)
        .Member("outValue", &GetAxis::outValue);
}
void GetKey::Describe(engine::Type<GetKey>& type)
{
    type.Base<Command>()
        .Info("Input", "GetKey")
        .Member("keyCode", &GetKey::keyCode)
        .Member("keyCodeNegative", &GetKey::keyCodeNegative)
        .Member("keyCodeName", &GetKey::keyCodeName)
        .Member("keyCodeNameNegative", &GetKey::keyCodeNameNegative)
        .Member("keyQueryType", &GetKey::keyQueryType)
        .Member("outValue", &GetKey::outValue);
}

} // namespace verdel
