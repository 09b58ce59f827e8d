// A story localisation table from hostile text: the reader gives rows of cells for anything, and a cell
// written back with the table's escaping reads again as one cell with its line breaks written as "\n".
// The same table then goes through the runtime's localisation (a language chosen, its texts substituted
// into "{$id}" references) and the story's (each id shortened to a prefix of itself), never crashing.
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "flowchart/runtime/text/csv_support.h"
#include "flowchart/runtime/text/custom_tag.h"
#include "flowchart/runtime/text/localization.h"
#include "harness.h"
#include "playback/localisation/story_localisation.h"

#include <cstdint>
#include <memory>
#include <string>

namespace
{
struct World
{
    engine::Engine engine{engine::EngineOptions{.virtualClock = true}};
    verdel::Localization* runtime = nullptr;
    quillmere::StoryLocalisation* story = nullptr;

    World()
    {
        auto& object = engine::GameObject::Create("Localisation");
        runtime = &object.AddComponent<verdel::Localization>();
        story = &object.AddComponent<quillmere::StoryLocalisation>();
    }
};

void CheckCells(const std::string& text)
{
    for (const auto& row : verdel::CSVSupport::Parse(text))
        for (const std::string& cell : row)
        {
            const std::string shown = verdel::CSVSupport::UnescapeLineBreaks(cell);
            if (shown.empty() || shown.find('\r') != std::string::npos)
                continue;
            const auto again = verdel::CSVSupport::Parse(verdel::CSVSupport::Escape(shown));
            if (again.size() != 1 || again[0].size() != 1 ||
                again[0][0] != verdel::ReplaceAll(shown, "\n", "\\n"))
                __builtin_trap();
        }
}

void Localise(World& world, const std::string& text)
{
    auto table = std::make_shared<engine::TextAsset>();
    table->name = "localisation";
    table->text = text;
    world.runtime->SetLocalizationFile(table);
    world.runtime->SetActiveLanguage("hi", true);
    std::string line = "{$a.b.c} and {$} and {$" + text.substr(0, 40) + "}";
    world.runtime->SubstituteStrings(line);

    world.story->SetLocalizationFromString(text);
    world.story->SetActiveLanguage("hi", "en", true);
    const std::string firstLine = text.substr(0, text.find('\n'));
    if (!firstLine.starts_with(quillmere::StoryLocalisation::FormatTranslationId(firstLine)))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    static World world;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckCells(text);
    Localise(world, text);
    return 0;
}
