/*
 * Turns held keys into two named axes between -1 and 1, and key names into Key values. GetAxisRaw
 * gives the state of the keys at once; GetAxis moves a stored value towards that state, at most
 * once a frame. The stored values sit in a static table shared by all callers, so Reset is what
 * separates one run from the next.
 */
#include "engine/input/input_axes.h"

#include "engine/base/time.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace engine
{
namespace
{
struct Axis
{
    std::string_view name;
    std::array<Key, 2> positive;
    std::array<Key, 2> negative;
    float value = 0;
    // The frame of the last step; -1 until GetAxis first reads the axis.
    std::int64_t frame = -1;
    double time = 0;
};

std::array<Axis, 2>& Axes()
{
    static std::array<Axis, 2> axes{Axis{"Horizontal", {Key::Right, Key::D}, {Key::Left, Key::A}},
                                    Axis{"Vertical", {Key::Up, Key::W}, {Key::Down, Key::S}}};
    return axes;
}

Axis* Find(std::string_view name)
{
    // The match is exact, so "horizontal" finds nothing, unlike key names, which ignore case.
    for (Axis& axis : Axes())
        if (axis.name == name)
            return &axis;
    return nullptr;
}

float Raw(const Axis& axis)
{
    auto held = [](const std::array<Key, 2>& keys)
    { return std::any_of(keys.begin(), keys.end(), [](Key key) { return Input::KeyHeld(key); }); };
    // Opposite keys cancel: Right and A together give 1 - 1 = 0, while Right and D together still
    // give 1.
    return (held(axis.positive) ? 1.0f : 0.0f) - (held(axis.negative) ? 1.0f : 0.0f);
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // Taken as unsigned char because tolower is undefined for negative values, which bytes outside
    // ASCII can have as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}
} // namespace

float InputAxes::GetAxisRaw(std::string_view name)
{
    const Axis* axis = Find(name);
    return axis ? Raw(*axis) : 0.0f;
}

float InputAxes::GetAxis(std::string_view name)
{
    Axis* axis = Find(name);
    if (!axis)
        return 0;
    const float target = Raw(*axis);
    const double now = Time::UnscaledTime();
    // Later reads in the same frame return the stored value, so the axis moves no faster when
    // several callers read it.
    if (axis->frame != Time::FrameCount())
    {
        // The time runs from the last read, not the last frame, so an axis left unread for a while
        // can reach its target in one step.
        const float step = Sensitivity * float(now - axis->time);
        // A reversal starts from zero: at 0.6 with target -1 the product is -0.6, so the value
        // drops to 0 before it steps down. With the keys released the target is 0, and the value
        // glides back instead.
        if (target != 0 && axis->value * target < 0)
            axis->value = 0;
        // The first read has no earlier time to measure from, so it answers 0 even with a key
        // held; movement starts at a read in a later frame.
        if (axis->frame < 0)
            axis->value = 0;
        else if (axis->value < target)
            axis->value = std::min(target, axis->value + step);
        else
            axis->value = std::max(target, axis->value - step);
        // Stored after the step, since the branches above still need the old frame and time.
        axis->frame = Time::FrameCount();
        axis->time = now;
    }
    return axis->value;
}

bool InputAxes::IsAxis(std::string_view name)
{
    return Find(name) != nullptr;
}

void InputAxes::Reset()
{
    for (Axis& axis : Axes())
    {
        axis.value = 0;
        axis.frame = -1;
        axis.time = 0;
    }
}

std::optional<Key> KeyFromName(std::string_view name)
{
    static constexpr std::pair<std::string_view, Key> names[] = {{"escape", Key::Escape},
                                                                 {"return", Key::Enter},
                                                                 {"enter", Key::Enter},
                                                                 {"backspace", Key::Backspace},
                                                                 {"delete", Key::Delete},
                                                                 {"tab", Key::Tab},
                                                                 {"space", Key::Space},
                                                                 {"leftarrow", Key::Left},
                                                                 {"rightarrow", Key::Right},
                                                                 {"uparrow", Key::Up},
                                                                 {"downarrow", Key::Down},
                                                                 {"home", Key::Home},
                                                                 {"end", Key::End},
                                                                 {"pageup", Key::PageUp},
                                                                 {"pagedown", Key::PageDown},
                                                                 {"a", Key::A},
                                                                 {"c", Key::C},
                                                                 {"d", Key::D},
                                                                 {"s", Key::S},
                                                                 {"v", Key::V},
                                                                 {"w", Key::W},
                                                                 {"x", Key::X},
                                                                 {"z", Key::Z},
                                                                 {"f11", Key::F11}};
    // Names are compared in lower case, so "LeftArrow" gives Key::Left, while "left" is not in the
    // table and gives nothing.
    const std::string lower = Lower(name);
    for (const auto& [text, key] : names)
        if (text == lower)
            return key;
    return std::nullopt;
}

} // namespace engine
