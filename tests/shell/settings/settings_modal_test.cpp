/*
 * Exercises the settings modal through its switches, links and language picker, and checks the
 * effect where it lands: stored preferences, audio sources, the current modal, the fake system's
 * list of opened addresses and the picker's items. SetUp declares the modals and starts the
 * account before a test opens anything. Closing and opening again is the means by which tests make
 * the modal read its data afresh, and references taken before a Close are still used after it.
 */
#include "account/account_fixture.h"
#include "account/player/player_info.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "engine/media/audio_source.h"
#include "flowchart/runtime/music_manager.h"
#include "flowchart/runtime/verdel_manager.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/settings/settings_modal.h"
#include "shell/settings/settings_view.h"
#include "shell/widgets/slide_toggle.h"
#include "support/fakes/fake_connectivity_popups.h"
#include "support/log_watch.h"
#include "text/engine/i18n_text.h"
#include "text/language/language.h"
#include "text/pickers/language_button.h"
#include "text/pickers/switch_languages_page.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"

#include <functional>
#include <string>

namespace shell_tests
{
namespace
{
using namespace quillmere;

// The settings modal in the main scene's modal framework, over the real account and backend.
class SettingsModalTest : public account_tests::AccountDisplayTest
{
protected:
    // The homepage and the phone-link modal get empty builders: it is enough that they can be
    // opened by name. The music manager is fetched once the account has finished initialising.
    void SetUp() override
    {
        account_tests::AccountDisplayTest::SetUp();
        verdel::VerdelManager::ForgetQuitting();
        auto& canvas = widgets::MakeCanvas("Main", 0);
        PageManager::Create(canvas, {}).Declare("homepage", [](engine::RectTransform&, Page&) {});
        modals = &ModalManager::Create(canvas);
        modals->Declare("settings", BuildSettingsModal);
        modals->Declare("whatsapp-login", [](engine::RectTransform&, Modal&) {});
        StartAccount();
        WaitInitialised();
        music = verdel::VerdelManager::Instance()->GetMusicManager();
        RunFrames(1);
    }

    // Opening the modal again shows the same instance, so a switch or picker obtained earlier
    // stays valid and can be checked after the reopening.
    SettingsModal& Open()
    {
        EXPECT_TRUE(modals->Open("settings"));
        RunFrames(1);
        return *modals->Find("settings")->Object->GetComponentInChildren<SettingsModal>(true);
    }

    SlideToggle& Switch(SettingsModal& modal, const std::string& name)
    {
        for (auto& value : modal.toggleValues)
            if (value.prefName == name)
                return *value.toggle;
        // The method returns a reference and so has no null to give; throwing ends the test with
        // the missing name.
        throw std::runtime_error("no switch " + name);
    }

    // Presses the active button of that name inside the modal.
    void Press(SettingsModal& modal, const std::string& name)
    {
        for (auto* button : modal.Owner().GetComponentsInChildren<engine::Button>())
            if (button->Owner().Name() == name && button->Owner().ActiveInHierarchy())
            {
                button->OnClick.Raise();
                return;
            }
        // Records the failure without ending the test, which goes on to its own comparisons.
        ADD_FAILURE() << "no button " << name;
    }

    ModalManager* modals = nullptr;
    verdel::MusicManager* music = nullptr;
};

TEST_F(SettingsModalTest, SoundSwitchesStoreTheirPreferenceAndSetTheVolumeAtOnce)
{
    auto& modal = Open();
    auto* preferences = PlayerInfo::PlayerPreferences();
    EXPECT_FALSE(preferences->HasPref("music"));
    EXPECT_TRUE(Switch(modal, "music").IsActive()) << "a preference never stored shows its default";

    // The music is muted, the voice-over (the ambiance channel) turned down.
    auto musicHeard = [this] { return music->MusicSource()->Mute() ? 0.0f : 1.0f; };
    // Each channel is silenced in its own way, so both lambdas reduce it to one scale, 0 for
    // silent and 1 for full, and the loop can treat them alike.
    auto voiceHeard = [this] { return music->AmbianceSource()->Volume(); };
    struct Case
    {
        std::string name;
        std::function<float()> heard;
    };
    for (const Case& c : {Case{"music", musicHeard}, Case{"voiceover", voiceHeard}})
    {
        Switch(modal, c.name).Toggle();
        // The fallback is the opposite of the value expected. Were nothing stored, GetPref would
        // return true here and the check would fail; the same holds for the false fallback after
        // the second toggle.
        EXPECT_FALSE(preferences->GetPref<bool>(c.name, true)) << c.name;
        // Read without running a frame, so the toggle itself has to change the sound.
        EXPECT_EQ(c.heard(), 0) << c.name;
        Switch(modal, c.name).Toggle();
        EXPECT_TRUE(preferences->GetPref<bool>(c.name, false)) << c.name;
        EXPECT_EQ(c.heard(), 1) << c.name;
    }

    // Both switches were left on by the loop. Turning just music off gives the reopened modal two
    // different values to show.
    Switch(modal, "music").Toggle();
    modals->Close();
    auto& reopened = Open();
    EXPECT_FALSE(Switch(reopened, "music").IsActive()) << "the switch shows what was stored";
    EXPECT_TRUE(Switch(reopened, "voiceover").IsActive());
}

TEST_F(SettingsModalTest, AnotherPreferenceSwitchOnlyStoresItsPreference)
{
    // Opened once to have the modal built, then closed while a switch is added. BindToggles
    // connects the new entry, and the next Open makes it show its preference, here the default of
    // false as nothing is stored yet.
    auto& modal = Open();
    modals->Close();
    auto& toggle = SlideToggle::Create(widgets::RectOf(modal.Owner()), "", "");
    modal.toggleValues.push_back({.toggle = toggle, .prefName = "notifications", .defaultValue = false});
    modal.BindToggles();
    Open();
    EXPECT_FALSE(toggle.IsActive());
    const bool before = music->MusicSource()->Mute();
    toggle.Toggle();
    EXPECT_TRUE(PlayerInfo::PlayerPreferences()->GetPref<bool>("notifications", false));
    // Storing a preference that has no sound channel must leave the music as it was.
    EXPECT_EQ(music->MusicSource()->Mute(), before);
}

TEST_F(SettingsModalTest, OfflineTheLoginSwitchShowsThePopupAndTurnsBackOff)
{
    testing_support::FakeConnectivityPopups popups;
    // The port is given the address of a local object, so it has to be disconnected before the
    // test returns, or it would point at a dead fake.
    engine::Port<ConnectivityPopups>::Connect(&popups);
    auto& modal = Open();
    // Goes offline only after the modal is open, so the switch has to look at the connection when
    // it is toggled.
    InternetConnection::SetOffline();
    modal.loginToggle->Toggle();
    RunFrames(2);
    EXPECT_FALSE(modal.loginToggle->IsActive());
    EXPECT_EQ(popups.warningShows, 1);
    EXPECT_FALSE(social->loggedIn) << "no login attempted";
    engine::Port<ConnectivityPopups>::Disconnect(&popups);
}

TEST_F(SettingsModalTest, TheLoginSwitchShowsTheRealStateAfterALogin)
{
    auto& modal = Open();
    EXPECT_FALSE(modal.loginToggle->IsActive());
    // A cancelled login leaves the player logged out, and the switch has to come back to off to
    // match.
    social->cancels = true;
    modal.loginToggle->Toggle();
    RunUntil([&] { return !modal.loginToggle->IsActive(); });
    EXPECT_FALSE(PlayerInfo::Instance()->IsLoggedIn());
}

TEST_F(SettingsModalTest, TheTextsUseTheDefaultStringsUnchanged)
{
    auto& modal = Open();
    // Exact comparison: the labels hold the bare strings, with no number or id added.
    EXPECT_EQ(modal.versionText->Text(), "Version");
    EXPECT_EQ(modal.playerIdText->Text(), "Player ID");
}

TEST_F(SettingsModalTest, TheMessengerSwitchOpensThePhoneLink)
{
    auto& modal = Open();
    // The new modal becomes the current one within the toggle call; its Tag is the name it was
    // declared under.
    modal.loginWhatsappToggle->Toggle();
    ASSERT_NE(modals->CurrentModal(), nullptr);
    EXPECT_EQ(modals->CurrentModal()->Tag, "whatsapp-login");
}

TEST_F(SettingsModalTest, TheLinksOpenTheAddressesTheConfigurationNames)
{
    auto& config = *DataManager::Instance()->Config;
    // The addresses are set before the modal opens. The fake system records what it is asked to
    // open, and the comparison covers the order as well as the number of openings.
    config.LinkUris.Set("privacy", "https://example.org/privacy");
    config.LinkUris.Set("terms", "https://example.org/terms");
    auto& modal = Open();
    Press(modal, "Privacy");
    Press(modal, "Terms");
    EXPECT_EQ(system->opened,
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

TEST_F(SettingsModalTest, TheLanguagePickerOffersTheLanguagesLoadedLastEachTimeItOpens)
{
    auto list = std::make_shared<LanguageList>();
    for (const char* tag : {"en", "hi"})
    {
        auto language = std::make_shared<Language>();
        language->Tag = tag;
        list->languages.push_back(language);
    }
    // The test keeps its own pointer to the list handed over here. Adding "ar" to that same list
    // later is enough for the picker to offer three languages instead of two, but only once it has
    // been opened again.
    DataManager::Instance()->SetHeld<LanguageList>(list);
    auto& modal = Open();
    auto* picker = modal.Owner().GetComponentInChildren<SwitchLanguagesPage>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->Items.size(), 2u);
    // Items follow the order of the list, so index 1 is "hi".
    EXPECT_EQ(picker->Items[1]->Owner().Name(), "Language-hi");
    picker->Items[1]->OnClicked();
    EXPECT_EQ(picker->targetLanguageTag, "hi") << "a tap selects; the switch button applies";

    auto ar = std::make_shared<Language>();
    ar->Tag = "ar";
    list->languages.push_back(ar);
    modals->Close();
    Open();
    EXPECT_EQ(picker->Items.size(), 3u);
}

} // namespace
} // namespace shell_tests
