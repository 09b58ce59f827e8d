#include "catalogue.h"

#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillmere::services
{
namespace
{
std::map<std::string, int> Amounts(engine::JsonView object)
{
    std::map<std::string, int> amounts;
    if (object.IsObject())
        for (const engine::JsonMember member : object.Members())
            amounts[std::string(member.key)] = static_cast<int>(member.value.AsDouble());
    return amounts;
}

std::string TextOf(engine::JsonView value, std::string fallback = {})
{
    return value.IsString() ? std::string(value.AsString()) : std::move(fallback);
}
} // namespace

Catalogue Catalogue::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the catalogue " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    try
    {
        const engine::JsonValue json = engine::JsonValue::Parse(text.str());
        const engine::JsonView root = json.View();
        Catalogue catalogue;
        if (auto items = root.Find("Items"); items.IsArray())
            for (std::size_t i = 0; i < items.Size(); ++i)
            {
                const engine::JsonView item = items[i];
                catalogue.items[TextOf(item.Find("ItemId"))] =
                    Item{Amounts(item.Find("Bundle").Find("Currencies")), Amounts(item.Find("Price"))};
            }
        catalogue.initialCurrency = Amounts(root.Find("InitialVirtualCurrency"));
        if (auto episodes = root.Find("Episodes"); episodes.IsArray())
            for (std::size_t i = 0; i < episodes.Size(); ++i)
            {
                const engine::JsonView episode = episodes[i];
                const engine::JsonView price = episode.Find("Price");
                catalogue.episodes[TextOf(episode.Find("Id"))] = Episode{
                    TextOf(episode.Find("StoryId")),
                    episode.Find("IsFree").Kind() == engine::JsonKind::Bool &&
                        episode.Find("IsFree").AsBool(),
                    TextOf(price.Find("Currency"), "GM"),
                    price.Find("Amount").IsNumber() ? static_cast<int>(price.Find("Amount").AsDouble()) : 0};
            }
        return catalogue;
    }
    catch (const engine::ReadError& error)
    {
        throw std::runtime_error("Cannot read the catalogue " + file.string() + ": " + error.what());
    }
}

const Catalogue::Item* Catalogue::FindItem(const std::string& id) const
{
    auto found = items.find(id);
    return found == items.end() ? nullptr : &found->second;
}

const Catalogue::Episode* Catalogue::FindEpisode(const std::string& id) const
{
    auto found = episodes.find(id);
    return found == episodes.end() ? nullptr : &found->second;
}

} // namespace quillmere::services
