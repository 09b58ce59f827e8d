// The JSON reader and the record binding from hostile text: an error or a value, never a crash.
#include "engine/reflect/json.h"
#include "engine/reflect/type.h"
#include "harness.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
enum class Shade
{
    Light,
    Dark
};

struct Leaf
{
    std::string name;
    std::optional<int> count;
    Shade shade = Shade::Light;
};

// Between them, Tree and Leaf put numbers, a flag, text, an enum, optionals, a nested record and
// lists through the binding.
struct Tree
{
    int version = 0;
    double weight = 0;
    bool open = false;
    std::vector<Leaf> leaves;
    std::optional<Leaf> crown;
    std::vector<std::int64_t> numbers;
};

// The registry is filled once, on the first call, by the initialiser of the second static. That
// lambda uses the registry declared above it, so the two statics must keep their order. Shade and
// Leaf are registered ahead of the Tree that holds them.
engine::Registry& Types()
{
    static engine::Registry types;
    static bool registered = []
    {
        types.Enum<Shade>("Fuzz.Shade", {{"Light", Shade::Light}, {"Dark", Shade::Dark}});
        types.Register<Leaf>(
            "Fuzz.Leaf", [](engine::Type<Leaf>& t)
            { t.Member("Name", &Leaf::name).Member("Count", &Leaf::count).Member("Shade", &Leaf::shade); });
        types.Register<Tree>("Fuzz.Tree",
                             [](engine::Type<Tree>& t)
                             {
                                 t.Member("Version", &Tree::version)
                                     .Member("Weight", &Tree::weight)
                                     .Member("Open", &Tree::open)
                                     .Member("Leaves", &Tree::leaves)
                                     .Member("Crown", &Tree::crown)
                                     .Member("Numbers", &Tree::numbers);
                             });
        return true;
    }();
    (void)registered;
    return types;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto tree = engine::Json::Read<Tree>(Types(), text, "fuzz.json"))
    {
        // What was read writes back and reads again to the same text.
        std::string once = engine::Json::Write(Types(), *tree);
        auto again = engine::Json::Read<Tree>(Types(), once, "again.json");
        // The two written texts are compared, not the input, which may have other spacing and
        // still read well. The records have no equality operator of their own, so their text
        // stands for them. A second read that fails is a finding as well.
        if (!again || engine::Json::Write(Types(), *again) != once)
            __builtin_trap();
    }
    return 0;
}
