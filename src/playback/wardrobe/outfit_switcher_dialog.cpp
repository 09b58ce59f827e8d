/*
 * Fills in two outfit carousels: a priced one and a free one for the wardrobe. Both put their
 * character on the two previews, zoom to the set's focus area and dress the preview the base class
 * hands them. The priced one also takes gems before it accepts an item, where the free one accepts
 * at once. An opener has to set the character and the item set before Show, since BeforeShow reads
 * them and AfterHide clears the set.
 */
#include "playback/wardrobe/outfit_switcher_dialog.h"

#include "core/logging/smart_debug.h"
#include "engine/base/port.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_manager.h"
#include "playback/entities/gem_cost.h"
#include "playback/localisation/gameplay_language_manager.h"
#include "playback/ports/adverts.h"
#include "playback/ports/gem_readout_view.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "playback/wardrobe/wardrobe_hud_button.h"

namespace quillmere
{
namespace
{
// The result points into the given vector, so it lasts only until that vector changes. Of several
// targets with the same focus the first counts; with none, the callers leave the zoom as it is.
const CharacterDisplay::ZoomTarget* FindZoomIn(const std::vector<CharacterDisplay::ZoomTarget>& targets,
                                               SwitcherFocusArea focus)
{
    for (const CharacterDisplay::ZoomTarget& target : targets)
        if (target.focus == focus)
            return &target;
    return nullptr;
}
} // namespace

OutfitSwitcherDialog* OutfitSwitcherDialog::GetOutfitSwitcherDialog()
{
    const auto found = engine::SceneManager::FindObjectsOfType<OutfitSwitcherDialog>(true);
    if (!found.empty())
        return found.front();
    engine::GameObject* made = engine::Prefabs::Instantiate(PrefabName);
    if (!made)
        return nullptr;
    made->SetActive(false);
    return made->GetComponentInChildren<OutfitSwitcherDialog>(true);
}

const CharacterDisplay::ZoomTarget* OutfitSwitcherDialog::FindZoom(SwitcherFocusArea focus) const
{
    return FindZoomIn(zoomTargets, focus);
}

void OutfitSwitcherDialog::BeforeShow()
{
    if (auto* readout = engine::Port<GemReadoutView>::Get())
        readout->Show();
    ForBothDisplays([this](CharacterDisplay& display) { display.Show(Flowchart(), Character, true, false); });
    if (itemSet_)
        if (const CharacterDisplay::ZoomTarget* zoom = FindZoom(itemSet_->FocusArea))
            ForBothDisplays([zoom](CharacterDisplay& display) { display.ZoomTo(*zoom, true); });
    if (auto* button = WardrobeHUDButton::Instance())
        button->Hide();
    if (auto* adverts = engine::Port<Adverts>::Get())
        adverts->RemoveBanner();
    // Remembered because the base class also calls Hide on waking: without the flag, AfterHide
    // would show the button and ask for a banner that this dialog had not put away.
    adHidden_ = true;
}

void OutfitSwitcherDialog::AfterHide()
{
    itemSet_ = nullptr;
    if (auto* readout = engine::Port<GemReadoutView>::Get())
        readout->Hide();
    if (const CharacterDisplay::ZoomTarget* zoom = FindZoom(SwitcherFocusArea::None))
        ForBothDisplays([zoom](CharacterDisplay& display) { display.ZoomTo(*zoom, false); });
    if (!adHidden_)
        return;
    adHidden_ = false;
    if (auto* button = WardrobeHUDButton::Instance())
        button->Show();
    if (auto* adverts = engine::Port<Adverts>::Get())
        adverts->RequestBanner();
}

void OutfitSwitcherDialog::PrepareItem(OutfitItem* item, CharacterDisplay& display)
{
    if (confirmButton)
    {
        // A cost of 0 is still a cost and is shown as a number; only a missing Cost takes the free
        // form.
        if (item->Cost)
            confirmButton->Show(item->Cost->Cost);
        else
            confirmButton->Show();
    }
    if (itemSet_)
        display.UpdateOutfitItem(*itemSet_, item, Flowchart());
}

// The item is the one shown when the reader pressed select. Paging on while the charge runs changes what
// is shown, not what is paid for and given.
engine::Routine OutfitSwitcherDialog::AttemptSelect(OutfitItem* item)
{
    // The routine can outlast the dialog while it waits, so this handle is checked after the
    // charge, before AcceptSelection touches any member.
    engine::Handle<OutfitSwitcherDialog> self(this);
    if (!item->Cost)
    {
        SmartDebug::Log("Selecting item.");
        AcceptSelection(item);
        co_return;
    }
    auto* wallet = engine::Port<Wallet>::Get();
    const int price = item->Cost->Cost;
    if (!wallet)
        co_return;
    // With a price of 30 and 20 gems, the notice opens and the routine waits for it to close. If
    // the balance has reached 30 by then, the charge goes ahead; if not, the routine ends,
    // Selected is not raised and the dialog stays open.
    if (wallet->Gems() < price)
    {
        if (auto* modals = engine::Port<Modals>::Get())
        {
            modals->Open("not-enough-gems");
            co_await engine::WaitUntil{
                [] { return !engine::Port<Modals>::Get() || !engine::Port<Modals>::Get()->IsShowing(); }};
        }
        // Fetched anew, since the wallet behind the port may have changed or gone during the wait.
        wallet = engine::Port<Wallet>::Get();
        if (!wallet || wallet->Gems() < price)
            co_return;
    }
    auto charged = std::make_shared<bool>(false);
    co_await wallet->ChargeGems(*item->Cost, [charged](bool success) { *charged = success; });
    if (!self)
        co_return;
    if (*charged)
    {
        SmartDebug::Log("Gem transaction succeeded.");
        SmartDebug::Log("Selecting item.");
        AcceptSelection(item);
    }
    else
        SmartDebug::Log("Gem transaction failed.");
}

std::string OutfitSwitcherDialog::GetDescription(OutfitItem* item) const
{
    // A blank id gives an empty caption, which the base class switches off. The search only tests
    // for blankness: the id is looked up untrimmed, and shown as it stands when there is no
    // language manager.
    const auto first = item->Description.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    auto* language = GameplayLanguageManager::Instance();
    return language ? language->Get(item->Description) : item->Description;
}

void WardrobeOutfitSwitcher::BeforeShow()
{
    ForBothDisplays([this](CharacterDisplay& display) { display.Show(Flowchart(), Character, true, false); });
    if (ItemSet)
        if (const CharacterDisplay::ZoomTarget* zoom = FindZoomIn(zoomTargets, ItemSet->FocusArea))
            ForBothDisplays([zoom](CharacterDisplay& display) { display.ZoomTo(*zoom, true); });
}

void WardrobeOutfitSwitcher::AfterHide()
{
    // The set is dropped here, so a listener of Selected has to read it before calling Hide.
    ItemSet = nullptr;
    if (const CharacterDisplay::ZoomTarget* zoom = FindZoomIn(zoomTargets, SwitcherFocusArea::None))
        ForBothDisplays([zoom](CharacterDisplay& display) { display.ZoomTo(*zoom, false); });
}

void WardrobeOutfitSwitcher::PrepareItem(OutfitItem* item, CharacterDisplay& display)
{
    if (confirmButton)
        confirmButton->Show();
    if (ItemSet)
        display.UpdateOutfitItem(*ItemSet, item, Flowchart());
}

engine::Routine WardrobeOutfitSwitcher::AttemptSelect(OutfitItem* item)
{
    AcceptSelection(item);
    co_return;
}

} // namespace quillmere
