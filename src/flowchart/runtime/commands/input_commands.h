#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

namespace verdel
{

class Variable;

class GetAxis : public Command
{
public:
    void OnEnter() override;
    StringData axisName;
    BooleanData axisRaw;
    FloatData outValue;
    static void Describe(engine::Type<GetAxis>& type);
};

// The keys a story may ask for, by the numbers its files store.
enum class KeyCode
{
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    A = 97,
    C = 99,
    D = 100,
    S = 115,
    V = 118,
    W = 119,
    X = 120,
    Z = 122,
    Delete = 127,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    Home = 278,
    End = 279,
    PageUp = 280,
    PageDown = 281,
    F11 = 292
};

enum class KeyQueryType
{
    Down = 0,
    Up = 1,
    State = 2
};

// A key given by name wins over one given by code.
class GetKey : public Command
{
public:
    void OnEnter() override;
    KeyCode keyCode = KeyCode::None;
    KeyCode keyCodeNegative = KeyCode::None;
    StringData keyCodeName;
    StringData keyCodeNameNegative;
    KeyQueryType keyQueryType = KeyQueryType::State;
    Variable* outValue = nullptr;
    static void Describe(engine::Type<GetKey>& type);

private:
    bool Query(KeyCode code, const std::string& name) const;
};

} // namespace verdel
