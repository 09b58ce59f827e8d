/*
 * Shows leaderboard entries in rows that are taken from a pool and put back. Show first makes the
 * number of active rows equal the number of entries, then refills them in order, so that active
 * row i carries entry i; ShowPictures relies on that pairing. A row stays in instances_ for good
 * and moves between the active and the inactive list.
 */
#include "shell/leaderboard/leaderboard.h"

#include "account/leaderboard/leaderboard_entry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "shell/leaderboard/leaderboard_item.h"

#include <algorithm>

namespace quillmere
{

void Leaderboard::Awake()
{
    if (!itemPrefab || !itemsTransform)
        return;
    // Rows made earlier count too: with 3 present and a minimum of 10, this makes 7. Beyond that,
    // ActivateInstance makes rows on demand.
    while (static_cast<int>(instances_.size()) < minPool)
        CreateInstance();
}

void Leaderboard::CreateInstance()
{
    LeaderboardItem& item = itemPrefab(*itemsTransform);
    instances_.emplace_back(item);
    item.Owner().SetActive(false);
    inactiveInstances_.emplace_back(item);
}

LeaderboardItem& Leaderboard::ActivateInstance()
{
    if (inactiveInstances_.empty())
        CreateInstance();
    LeaderboardItem& item = *inactiveInstances_.back();
    inactiveInstances_.pop_back();
    item.Owner().SetActive(true);
    activeInstances_.emplace_back(item);
    return item;
}

void Leaderboard::DeactivateInstance(LeaderboardItem& item)
{
    std::erase_if(activeInstances_, [&item](const auto& handle) { return handle.Get() == &item; });
    item.Owner().SetActive(false);
    inactiveInstances_.emplace_back(item);
}

void Leaderboard::Show(const std::vector<LeaderboardEntry>& entries)
{
    if (!itemPrefab || !itemsTransform)
        return;
    // DeactivateInstance removes the row from the active list, which is what ends this loop.
    while (activeInstances_.size() > entries.size())
        DeactivateInstance(*activeInstances_.front());
    while (activeInstances_.size() < entries.size())
        ActivateInstance();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        LeaderboardItem& item = *activeInstances_[i];
        item.Show(entries[i]);
        // Reused rows can stand anywhere among their siblings; moving each one to the end in turn
        // leaves them in the entries' order.
        item.Owner().SetAsLastSibling();
        // The empty check also keeps the modulo from dividing by zero.
        const glm::vec4 colour = itemColors.empty() ? glm::vec4(1) : itemColors[i % itemColors.size()];
        item.SetBackgroundColor(entries[i].IsCurrentPlayer ? glm::vec4(1) : colour);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*itemsTransform);
}

void Leaderboard::ShowPictures(const std::vector<LeaderboardEntry>& entries)
{
    for (std::size_t i = 0; i < entries.size() && i < activeInstances_.size(); ++i)
        if (LeaderboardItem* item = activeInstances_[i].Get())
            item->ShowPicture(entries[i]);
}

} // namespace quillmere
