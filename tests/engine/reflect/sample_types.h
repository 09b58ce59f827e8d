/*
 * Defines small types for the reflection tests and registers them under Samples names. A class
 * lists its base, members and attributes in a static Describe, which Register uses when no
 * function is passed; Point gets a lambda instead. RegisterSamples puts them into one registry,
 * bases ahead of the classes derived from them. Tests compare names, order and default values, so
 * a change to a description here can break their expected lists.
 */
#pragma once

#include "engine/reflect/registry.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

// A small family of classes shaped like the ones files fill: commands with a base, records, enumerations.
namespace engine::samples
{

enum class Compare
{
    Equals,
    NotEquals,
    LessThan
};

// A signed 8-bit enumeration with a negative value, so code that converts it has to respect both
// width and sign.
enum class Tiny : std::int8_t
{
    Low = -1,
    High = 1
};

struct Point
{
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

class Command
{
public:
    virtual ~Command() = default;
    int itemId = -1;

    // Visibility is stated by hand because a member pointer does not carry its C++ access. secret_
    // is a public field here, yet the registry treats it as private.
    static void Describe(Type<Command>& type)
    {
        type.Member("itemId", &Command::itemId)
            .Member("_secret", &Command::secret_, {.visibility = Visibility::Private})
            .Member("_parentName", &Command::parentName_, {.visibility = Visibility::Protected});
    }

    int secret_ = 0;
    std::string parentName_;
};

class Wait : public Command
{
public:
    // Registered as _duration, so lookups by name must use that and not the field's name.
    float duration = 1;
    std::string label;
    std::optional<std::string> note;
    Compare compare = Compare::Equals;
    // Typed as Wait, unlike the Command pointers in targets: a Say fits into the list but not
    // here.
    Wait* next = nullptr;
    std::vector<Command*> targets;

    // _hidden and _shown are both marked private, but the rename on _shown brings it into the
    // public selection. label is listed as Caption, and cache stays out of the member lists
    // because it is ignored.
    static void Describe(Type<Wait>& type)
    {
        type.Base<Command>()
            .Info("Flow", "Wait")
            .Member("_duration", &Wait::duration)
            .Member("label", &Wait::label, {.json = "Caption"})
            .Member("note", &Wait::note)
            .Member("compare", &Wait::compare)
            .Member("next", &Wait::next)
            .Member("targets", &Wait::targets)
            .Member("cache", &Wait::cache, {.ignored = true})
            .Member("_hidden", &Wait::hidden_, {.visibility = Visibility::Private})
            .Member("_shown", &Wait::shown_, {.json = "Shown", .visibility = Visibility::Private});
    }

    int cache = 0;
    int hidden_ = 0;
    int shown_ = 0;
};

class Say : public Command
{
public:
    std::string text;
    static void Describe(Type<Say>& type)
    {
        type.Base<Command>().Info("Narrative", "Say").Member("text", &Say::text);
    }
};

// Not a command, for creation with the wrong base.
struct Other
{
    int value = 0;
    static void Describe(Type<Other>& type) { type.Member("value", &Other::value); }
};

// Two names that differ only in case, and every built-in kind.
struct Record
{
    std::string name;
    std::string Name;
    bool flag = false;
    std::int32_t count = 0;
    std::uint8_t small = 0;
    std::int64_t wide = 0;
    std::uint64_t huge = 0;
    float ratio = 0;
    double precise = 0;
    Compare compare = Compare::Equals;
    Tiny tiny = Tiny::Low;
    std::optional<std::string> note;
    std::vector<Point> points;
    Point origin;
    std::optional<Point> corner;
    // The single zero sets all three components.
    glm::vec3 position{0};

    static void Describe(Type<Record>& type)
    {
        type.Member("name", &Record::name)
            .Member("Name", &Record::Name)
            .Member("flag", &Record::flag)
            .Member("count", &Record::count)
            .Member("small", &Record::small)
            .Member("wide", &Record::wide)
            .Member("huge", &Record::huge)
            .Member("ratio", &Record::ratio)
            .Member("precise", &Record::precise)
            .Member("compare", &Record::compare)
            .Member("tiny", &Record::tiny)
            .Member("note", &Record::note)
            .Member("points", &Record::points)
            .Member("origin", &Record::origin)
            .Member("corner", &Record::corner)
            .Member("position", &Record::position);
    }
};

// A non-polymorphic base inside a polymorphic class does not start at the object's address.
struct Plain
{
    int a = 0;
    static void Describe(Type<Plain>& type) { type.Member("a", &Plain::a); }
};
// The virtual destructor makes this class polymorphic while Plain is not, so a Shifted must not be
// deleted through a Plain pointer.
struct Shifted : Plain
{
    virtual ~Shifted() = default;
    int b = 0;
    static void Describe(Type<Shifted>& type) { type.Base<Plain>().Member("b", &Shifted::b); }
};

// Order matters: registration fails for a class whose base is not registered yet, so Command comes
// before Wait and Say, and Plain before Shifted. Compare goes first, which the listing test relies
// on. Calling this again on the same registry adds no types.
inline void RegisterSamples(Registry& registry)
{
    registry.Enum<Compare>(
        "Samples.Compare",
        {{"Equals", Compare::Equals}, {"NotEquals", Compare::NotEquals}, {"LessThan", Compare::LessThan}});
    registry.Enum<Tiny>("Samples.Tiny", {{"Low", Tiny::Low}, {"High", Tiny::High}});
    registry.Register<Point>("Samples.Point",
                             [](Type<Point>& type) { type.Member("x", &Point::x).Member("y", &Point::y); });
    registry.Register<Command>("Samples.Command");
    registry.Register<Wait>("Samples.Wait");
    registry.Register<Say>("Samples.Say");
    registry.Register<Other>("Samples.Other");
    registry.Register<Record>("Samples.Record");
    registry.Register<Plain>("Samples.Plain");
    registry.Register<Shifted>("Samples.Shifted");
}

} // namespace engine::samples
