#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <functional>
#include <glm/vec4.hpp>
#include <vector>

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class LeaderboardItem;
struct LeaderboardEntry;

// The rows of a board, drawn from a pool of rows that are reused and never destroyed. Rows other than the
// current player's alternate through `itemColors` from the first colour; the current player's is white.
class Leaderboard : public engine::Component
{
public:
    // Makes one row inside the given container.
    std::function<LeaderboardItem&(engine::RectTransform&)> itemPrefab;
    engine::Handle<engine::RectTransform> itemsTransform;
    std::vector<glm::vec4> itemColors{glm::vec4(1)};
    int minPool = 10;

    void Show(const std::vector<LeaderboardEntry>& entries);
    // The pictures of the rows shown, from the same entries as they are now (a picture that arrived since).
    void ShowPictures(const std::vector<LeaderboardEntry>& entries);

    const std::vector<engine::Handle<LeaderboardItem>>& Instances() const { return instances_; }
    const std::vector<engine::Handle<LeaderboardItem>>& ActiveInstances() const { return activeInstances_; }
    std::size_t PooledCount() const { return inactiveInstances_.size(); }

    void Awake() override;

private:
    void CreateInstance();
    LeaderboardItem& ActivateInstance();
    void DeactivateInstance(LeaderboardItem& item);

    std::vector<engine::Handle<LeaderboardItem>> instances_;
    std::vector<engine::Handle<LeaderboardItem>> inactiveInstances_;
    std::vector<engine::Handle<LeaderboardItem>> activeInstances_;
};

} // namespace quillmere
