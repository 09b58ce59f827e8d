#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quillmere::services
{

// What the backend sells and grants: catalogue items with their prices and bundled currencies, the
// balance a new player starts with, and the episodes with their gem prices.
//
//     {"Items": [{"ItemId": "dailyreward", "Bundle": {"Currencies": {"GM": 5}}, "Price": {"GM": 10}}],
//      "InitialVirtualCurrency": {"GM": 20},
//      "Episodes": [{"Id": "e2", "StoryId": "s1", "IsFree": false, "Price": {"Currency": "GM", "Amount":
//      15}}]}
struct Catalogue
{
    struct Item
    {
        std::map<std::string, int> bundle;
        std::map<std::string, int> price;
    };
    struct Episode
    {
        std::string storyId;
        bool isFree = false;
        std::string currency = "GM";
        int price = 0;
    };

    std::map<std::string, Item> items;
    std::map<std::string, int> initialCurrency;
    std::map<std::string, Episode> episodes;

    // Throws std::runtime_error naming the file.
    static Catalogue Load(const std::filesystem::path& file);
    const Item* FindItem(const std::string& id) const;
    const Episode* FindEpisode(const std::string& id) const;
};

} // namespace quillmere::services
