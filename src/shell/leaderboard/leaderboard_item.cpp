/*
 * Writes one leaderboard entry into the widgets of a row. A widget that is absent is skipped, so a
 * row can be built with just some of them. Show writes the whole entry, while ShowPicture repeats
 * the picture alone, for one that arrives after the row was filled.
 */
#include "shell/leaderboard/leaderboard_item.h"

#include "account/leaderboard/leaderboard_entry.h"
#include "engine/ui/ui_image.h"
#include "shell/widgets/avatar.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void LeaderboardItem::SetGemsSpent(std::int64_t value)
{
    if (auto* text = gemsSpentText.Get())
        text->SetText(std::to_string(value));
}

void LeaderboardItem::SetPlayerName(const std::string& value)
{
    if (auto* text = playerNameText.Get())
        text->SetText(value);
    if (auto* face = avatar.Get())
        face->SetName(value);
}

void LeaderboardItem::SetRank(std::int64_t value)
{
    if (auto* text = rankText.Get())
        text->SetText(std::to_string(value));
}

void LeaderboardItem::SetDisplayPicture(const std::optional<engine::Sprite>& picture)
{
    // The avatar takes precedence: while there is one, displayPicImage is not written and no
    // placeholder is recorded.
    if (auto* face = avatar.Get())
    {
        face->SetPicture(picture ? std::make_shared<const engine::Sprite>(*picture) : nullptr);
        return;
    }
    auto* image = displayPicImage.Get();
    if (!image)
        return;
    // Recorded once, before the first change to the image. Rows are reused, so recording it later
    // would keep some earlier player's picture as the placeholder.
    if (!placeholder_)
        placeholder_ = Placeholder{image->GetSprite(), image->Colour(), static_cast<int>(image->GetType())};
    if (!picture)
    {
        image->SetSprite(placeholder_->sprite);
        image->SetType(static_cast<engine::UiImage::Type>(placeholder_->type));
        image->SetColour(placeholder_->colour);
        return;
    }
    // The picture in its own colours: the placeholder's tint would darken it.
    image->SetSprite(std::make_shared<const engine::Sprite>(*picture));
    image->SetType(engine::UiImage::Type::Simple);
    image->SetColour({1, 1, 1, 1});
}

void LeaderboardItem::SetBackgroundColor(glm::vec4 colour)
{
    if (auto* image = backgroundImage.Get())
        image->SetColour(colour);
}

void LeaderboardItem::Show(const LeaderboardEntry& entry)
{
    SetGemsSpent(entry.GemsSpent);
    SetRank(entry.Rank); // already the position + 1
    SetPlayerName(entry.PlayerName);
    ShowPicture(entry);
    // The sprite is cleared for other players as well, because a reused row may have shown the
    // current player before.
    if (auto* image = backgroundImage.Get())
        image->SetSprite(entry.IsCurrentPlayer ? currentUserBackgroundSprite : nullptr);
}

void LeaderboardItem::ShowPicture(const LeaderboardEntry& entry)
{
    SetDisplayPicture(entry.DisplayPicture);
}

} // namespace quillmere
