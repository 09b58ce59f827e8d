#pragma once

#include "core/catalogue/index.h"
#include "core/config/config.h"
#include "core/config/item_catalogue.h"
#include "engine/scene/singleton.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine
{
class Texture;
}

namespace quillmere
{

// Holds the documents loaded at start-up; each is replaced wholesale when fetched again, and is null until
// set. Documents of later folders (house ads, the language list, the bookshelf atlas) are held by their
// type through Held and SetHeld.
class DataManager : public engine::Singleton<DataManager>
{
public:
    std::shared_ptr<quillmere::Config> Config;
    std::shared_ptr<quillmere::Index> Index;
    std::shared_ptr<quillmere::Catalogue> Catalogue;
    // The daily check-in's "rewarded" value; cleared by the homepage.
    std::optional<std::string> DailyReward;
    std::map<std::string, std::vector<std::shared_ptr<engine::Texture>>> TextureData;

    template <class T>
    std::shared_ptr<T> Held() const
    {
        auto found = held_.find(typeid(T));
        return found == held_.end() ? nullptr : std::static_pointer_cast<T>(found->second);
    }
    template <class T>
    void SetHeld(std::shared_ptr<T> document)
    {
        held_[typeid(T)] = std::move(document);
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> held_;
};

} // namespace quillmere
