/*
 * Drives the gem readout, the two gem popups and the phone link modal as a reader would, on a real
 * canvas with an account from the test backend. The fixture connects fakes for the modal framework
 * and the rewarded video, so a tap on a button can be followed to the close, the video or the
 * share it causes. Modals are built first and enabled afterwards, and whatever they read on
 * opening must be in place by then. A second suite repeats the views in several languages, takes a
 * picture of each and checks that its text fits.
 */
#include "account/phone/phone_link_modal.h"
#include "account/phone/whatsapp_login_manager.h"
#include "account/referral/referral.h"
#include "account/wallet/daily_reward_popup.h"
#include "account/wallet/gem_readout.h"
#include "account/wallet/not_enough_gems_modal.h"
#include "account_fixture.h"
#include "core/analytics/mix_panel_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_image.h"
#include "playback/ports/gem_readout_view.h"
#include "support/assert_value.h"
#include "text/engine/i18n_text.h"
#include "text/engine/text_engine.h"
#include "text/language/language_fixture.h"
#include "text/widgets/layout.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

#include <any>
#include <fstream>

namespace account_tests
{
namespace
{
using namespace quillmere::widgets;

// The texts of the account's views in the three languages the checks use.
const char* AccountStrings()
{
    return R"({
  "en": {"__NotEnoughGemsTitle": "Not enough gems",
         "__NotEnoughGemsBody": "This choice needs more gems than you have. Earn some and come back to it.",
         "__InviteFriend": "Invite a friend", "__WatchAdForGems": "Watch an ad",
         "__DailyReward": "Daily reward", "__DailyRewardBody": "Your gems for today. Come back tomorrow for more.",
         "__Collect": "Collect", "__PhoneLinkTitle": "Link your phone",
         "__PhoneLinkBody": "Keep your stories and gems safe. We will send a code to this number on WhatsApp.",
         "__PhoneNumberHint": "Mobile number", "__PhoneNumberInvalid": "Enter a 10-digit mobile number.",
         "__PhoneSendCode": "Send code", "__PhoneCodeTitle": "Enter the code",
         "__PhoneCodeSentTo": "We sent a code on WhatsApp to {0}.", "__PhoneCodeHint": "6-digit code",
         "__PhoneCodeInvalid": "That code is not right. Check it and try again.",
         "__PhoneResendIn": "You can ask for a new code in {0} s", "__PhoneResendCode": "Send a new code",
         "__PhoneConfirm": "Confirm", "__PhoneLinkedTitle": "Phone linked",
         "__PhoneLinkedBody": "Your account is now linked to {0}.", "__Done": "Done"},
  "hi": {"__NotEnoughGemsTitle": "रत्न कम हैं",
         "__NotEnoughGemsBody": "इस विकल्प के लिए आपके पास जितने रत्न हैं उससे ज़्यादा चाहिए। कुछ रत्न कमाइए और फिर लौटिए।",
         "__InviteFriend": "दोस्त को बुलाइए", "__WatchAdForGems": "विज्ञापन देखिए",
         "__DailyReward": "आज का इनाम", "__DailyRewardBody": "ये आज के रत्न हैं। और रत्नों के लिए कल फिर आइए।",
         "__Collect": "लीजिए", "__PhoneLinkTitle": "अपना फ़ोन जोड़िए",
         "__PhoneLinkBody": "अपनी कहानियाँ और रत्न सुरक्षित रखिए। हम इस नंबर पर व्हाट्सऐप से एक कोड भेजेंगे।",
         "__PhoneNumberHint": "मोबाइल नंबर", "__PhoneNumberInvalid": "10 अंकों का मोबाइल नंबर डालिए।",
         "__PhoneSendCode": "कोड भेजिए", "__PhoneCodeTitle": "कोड डालिए",
         "__PhoneCodeSentTo": "हमने {0} पर व्हाट्सऐप से कोड भेजा है।", "__PhoneCodeHint": "6 अंकों का कोड",
         "__PhoneCodeInvalid": "यह कोड सही नहीं है। जाँचकर फिर से डालिए।",
         "__PhoneResendIn": "{0} सेकंड में नया कोड माँग सकते हैं", "__PhoneResendCode": "नया कोड भेजिए",
         "__PhoneConfirm": "पुष्टि कीजिए", "__PhoneLinkedTitle": "फ़ोन जुड़ गया",
         "__PhoneLinkedBody": "आपका खाता अब {0} से जुड़ा है।", "__Done": "हो गया"},
  "ar": {"__NotEnoughGemsTitle": "الجواهر لا تكفي",
         "__NotEnoughGemsBody": "يحتاج هذا الاختيار إلى جواهر أكثر مما لديك. اكسب بعضها ثم عد إليه.",
         "__InviteFriend": "ادعُ صديقًا", "__WatchAdForGems": "شاهد إعلانًا",
         "__DailyReward": "مكافأة اليوم", "__DailyRewardBody": "هذه جواهرك لليوم. عد غدًا لتحصل على المزيد.",
         "__Collect": "اجمع", "__PhoneLinkTitle": "اربط هاتفك",
         "__PhoneLinkBody": "احفظ قصصك وجواهرك. سنرسل رمزًا إلى هذا الرقم عبر واتساب.",
         "__PhoneNumberHint": "رقم الجوال", "__PhoneNumberInvalid": "أدخل رقم جوال من 10 أرقام.",
         "__PhoneSendCode": "أرسل الرمز", "__PhoneCodeTitle": "أدخل الرمز",
         "__PhoneCodeSentTo": "أرسلنا رمزًا عبر واتساب إلى {0}.", "__PhoneCodeHint": "رمز من 6 أرقام",
         "__PhoneCodeInvalid": "هذا الرمز غير صحيح. تحقق منه وحاول مجددًا.",
         "__PhoneResendIn": "يمكنك طلب رمز جديد بعد {0} ث", "__PhoneResendCode": "أرسل رمزًا جديدًا",
         "__PhoneConfirm": "تأكيد", "__PhoneLinkedTitle": "تم ربط الهاتف",
         "__PhoneLinkedBody": "حسابك مرتبط الآن بالرقم {0}.", "__Done": "تم"}
})";
}

// The shell's modal framework as the account's modals see it.
class FakeModals final : public AccountModals
{
public:
    // What the next modal will find when it asks for its arguments. A test fills this before
    // enabling the modal; left empty, it stands for a modal opened without any.
    std::vector<std::any> arguments;
    // Counts requests to close. The fake does not hide or destroy the view, so a modal stays on
    // the canvas until the test turns it off.
    int closes = 0;
    std::vector<std::any> ModalArguments() const override { return arguments; }
    void CloseModal() override { ++closes; }
};

class FakeRewardedVideo final : public RewardedVideo
{
public:
    std::vector<std::string> shown;
    void ShowRewardBasedVideo(const std::string& kind) override { shown.push_back(kind); }
};

// Holds the fakes the views talk to and the helpers that find, tap and measure what is on screen.
// The language world is optional: tests that only look at numbers and buttons run without one.
class WalletViewTest : public AccountDisplayTest
{
protected:
    void SetUp() override
    {
        AccountDisplayTest::SetUp();
        text_testing::RegisterTypesOnce();
        RegisterTextEngine();
        // The ports get plain pointers to members of this fixture, so TearDown has to disconnect
        // them before the members go away.
        engine::Port<AccountModals>::Connect(&modals);
        engine::Port<RewardedVideo>::Connect(&video);
    }
    void TearDown() override
    {
        engine::Port<AccountModals>::Disconnect(&modals);
        engine::Port<RewardedVideo>::Disconnect(&video);
        world.reset();
        // The factory is set on the class and not on one label, so it would carry over into later
        // tests if it were not cleared here.
        engine::TextLabel::SetFactory(nullptr);
        AccountDisplayTest::TearDown();
    }

    // Builds a language world from the test's own texts and waits until the manager reports that
    // the language has changed. Call it before building views, so that their labels are laid out
    // in that language from the start.
    void StartLanguage(const std::string& tag)
    {
        world = std::make_unique<text_testing::LanguageWorld>();
        auto languages = ReadLanguages(text_testing::LanguagesDocument(), "data/languages.json");
        auto tables = ReadUiStrings(AccountStrings(), "data/ui-languages.json");
        ASSERT_HAS_VALUE(languages);
        ASSERT_HAS_VALUE(tables);
        LanguageManager::LanguageTables init;
        // Each language is paired with its texts by tag, so the tags in AccountStrings have to
        // match those in the languages document.
        for (auto& language : *languages)
            init.emplace_back(language, (*tables)[language->Tag]);
        world->manager->Init(std::move(init));
        bool done = false;
        // Subscribed before the routine starts, since a change that finished at once would
        // otherwise be missed. The subscription is kept in a local so that it lasts through the
        // wait below.
        auto subscription = world->manager->LanguageChanged.Subscribe([&](LanguageManager&) { done = true; });
        world->manager->StartRoutine(world->manager->SetLanguage(world->manager->GetLanguage(tag), false));
        ASSERT_TRUE(RunUntil([&] { return done; }, 600));
    }

    // Paints the ground as a child of the canvas but returns the canvas itself, so the views a
    // test adds become siblings of the ground and not its children.
    engine::RectTransform& Ground()
    {
        auto& canvas = MakeCanvas("Screen", 0);
        NewRect("Ground", canvas)
            .Owner()
            .AddComponent<engine::UiImage>()
            .SetColour(CurrentTheme().colours.ground);
        return canvas;
    }

    // A modal's full-screen view over a dimmed backdrop, as the shell's modal framework gives it.
    engine::RectTransform& View(engine::RectTransform& canvas, const std::string& tag)
    {
        auto& view = NewRect(tag, canvas);
        view.Owner().AddComponent<engine::UiImage>().SetColour(CurrentTheme().colours.scrim);
        return view;
    }

    glm::vec2 CentreOf(engine::GameObject& object)
    {
        auto rect = RectOf(object).WorldRect();
        glm::vec2 centre = rect.position + rect.size * 0.5f;
        // World rects measure y upwards from the bottom and taps measure it downwards from the
        // top, so y is flipped. In a window 800 high, a centre at 200 becomes 600.
        return {centre.x, float(windowSize.y) - centre.y};
    }

    // Taps the button of that name under `root`.
    void TapButton(engine::GameObject& root, const std::string& name)
    {
        // A modal can hold several pages at once, so hidden buttons are passed over and the first
        // visible one with the name is tapped.
        for (auto* button : root.GetComponentsInChildren<engine::Button>())
            if (button->Owner().Name() == name && button->Owner().ActiveInHierarchy())
            {
                Tap(CentreOf(button->Owner()));
                return;
            }
        // This records a failure without ending the test, so the checks after a missed tap still
        // run and may fail as well.
        ADD_FAILURE() << "no button " << name;
    }

    // Compares the size each label's text took when laid out with the size of its rectangle.
    // Labels that are hidden, empty or not yet laid out are skipped, so frames must have run
    // before the call or nothing is measured.
    void ExpectNothingClipped(engine::GameObject& root)
    {
        for (auto* label : root.GetComponentsInChildren<I18NText>())
        {
            auto* result = label->FormatterResult();
            if (!result || label->Text().empty() || !label->Owner().ActiveInHierarchy())
                continue;
            auto size = label->Rect().Size();
            // One unit of slack absorbs rounding: a label 40 high accepts text of 41 but not of
            // 41.5.
            EXPECT_LE(result->height, size.y + 1) << "clipped: " << label->Text();
            EXPECT_LE(result->width, size.x + 1) << "clipped: " << label->Text();
        }
    }

    // The code the backend sent to the phone: the last line of the services' outbox.
    std::string SentCode() const
    {
        // The outbox is opened afresh on each call, so the answer is the latest code at that
        // moment. Callers first wait for the code page, or for something after it, so that the
        // code has been written.
        std::ifstream in(services_->Outbox());
        std::string line, last;
        while (std::getline(in, line))
            last = line;
        auto document = engine::JsonValue::Parse(last);
        return std::string(document.View().Find("code").AsString());
    }

    FakeModals modals;
    FakeRewardedVideo video;
    // Stays null unless the test calls StartLanguage; resetting it in TearDown is fine either way.
    std::unique_ptr<text_testing::LanguageWorld> world;
};

TEST_F(WalletViewTest, TheReadoutFollowsTheBalanceWhileHiddenWithOneSubscription)
{
    StartAccount();
    WaitInitialised();
    auto& canvas = Ground();
    auto& readout = GemReadout::Create(canvas);
    RunFrames(2);
    // The readout puts itself into the port, which is how other code reaches it; the test never
    // connects it by hand.
    ASSERT_EQ(engine::Port<GemReadoutView>::Get(), &readout);
    engine::Port<GemReadoutView>::Get()->Show();
    EXPECT_EQ(readout.readoutText->Text(), std::to_string(PlayerInfo::Instance()->Gems()));
    EXPECT_TRUE(readout.canvasGroup->IsShown());

    engine::Port<GemReadoutView>::Get()->Hide();
    EXPECT_FALSE(readout.canvasGroup->IsShown());
    // Enabled twice more, it still holds one handler.
    const std::size_t handlersBefore = PlayerInfo::Instance()->GemsUpdated.HandlerCount();
    for (int i = 0; i < 2; ++i)
    {
        readout.SetEnabled(false);
        readout.SetEnabled(true);
    }
    int writes = 0;
    auto counting = PlayerInfo::Instance()->GemsUpdated.Subscribe([&](int) { ++writes; });
    // The balance changes while the readout is hidden, which shows that hiding it does not stop it
    // from listening.
    PlayerInfo::Instance()->SetGems(417);
    EXPECT_EQ(readout.readoutText->Text(), "417");
    EXPECT_EQ(PlayerInfo::Instance()->GemsUpdated.HandlerCount(), handlersBefore + 1);
    EXPECT_EQ(writes, 1);
    // A destroyed readout must also leave the port, or callers would be handed a dead object. One
    // frame runs before that is checked.
    engine::GameObject::Destroy(readout.Owner());
    RunFrames(1);
    EXPECT_EQ(engine::Port<GemReadoutView>::Get(), nullptr);
}

TEST_F(WalletViewTest, NotEnoughGemsShowsTheAmountsAndStartsBothWaysToEarn)
{
    auto& canvas = Ground();
    // Build leaves the modal disabled, so the test decides when it opens and what it can read at
    // that moment.
    auto& modal = NotEnoughGemsModal::Build(View(canvas, NotEnoughGemsModal::Tag));
    EXPECT_FALSE(modal.Enabled());
    // Opened before the amounts were read.
    modal.SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(modal.inviteGemsText->Text(), "+0");
    EXPECT_EQ(modal.adGemsText->Text(), "+0");
    // The amounts are read when the modal is enabled, so it is switched off here and on again once
    // they are known; the labels then go from "+0" to "+20" and "+3".
    modal.SetEnabled(false);

    StartAccount();
    WaitInitialised();
    // The amounts as the item catalogue gives them.
    IAPManager::Instance()->ReferralGemsReward = 20;
    IAPManager::Instance()->AdGemsReward = 3;
    // Invite ends in a system share and WatchAd in a tracked event, so the components behind them
    // are created before the buttons are tapped.
    auto& main = engine::GameObject::Create("Main");
    main.AddComponent<Referral>();
    main.AddComponent<MixPanelManager>();
    modal.SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(modal.inviteGemsText->Text(), "+20");
    EXPECT_EQ(modal.adGemsText->Text(), "+3");

    TapButton(modal.Owner(), "Invite");
    // A fatal check, because the next line indexes the list. The check on the tracked events below
    // guards its call to back() in the same way.
    ASSERT_EQ(system->shares.size(), 1u);
    // The 20 set as the referral reward has to appear in the message the friend receives.
    EXPECT_NE(system->shares[0].text.find("20"), std::string::npos);
    TapButton(modal.Owner(), "WatchAd");
    EXPECT_EQ(video.shown, std::vector<std::string>{"gems"});
    ASSERT_FALSE(productAnalytics->tracked.empty());
    EXPECT_EQ(productAnalytics->tracked.back().name, "NotEnoughGems watching ad");
    TapButton(modal.Owner(), "Close");
    EXPECT_EQ(modals.closes, 1);
}

TEST_F(WalletViewTest, TheDailyRewardRaisesTheBalanceOnlyWhenCollected)
{
    StartAccount();
    WaitInitialised();
    // The first check-in was rewarded: its wallet answer waits for the reader.
    ASSERT_TRUE(PlayerInfo::Instance()->HasDeferredInventoryResult());
    // Taken while the reward is still held back, so opening the popup must leave the balance at
    // this value and collecting must raise it.
    const int before = PlayerInfo::Instance()->Gems();
    auto& canvas = Ground();
    auto& popup = DailyRewardPopup::Build(View(canvas, DailyRewardPopup::Tag));
    RunFrames(1);
    // Passed as a plain int, and set before the popup is enabled because that is when it asks for
    // its arguments.
    modals.arguments = {5};
    popup.SetEnabled(true);
    RunFrames(3);
    EXPECT_EQ(popup.RewardQuantity(), 5);
    EXPECT_EQ(popup.quantityText->Text(), "+5");
    EXPECT_EQ(popup.canvasGroup->Alpha(), 1);
    EXPECT_EQ(PlayerInfo::Instance()->Gems(), before);

    TapButton(popup.Owner(), "Collect");
    // The 5 on the label comes from the test, while the gain comes from the wallet answer that was
    // held back, so only a rise is checked and not its size.
    EXPECT_GT(PlayerInfo::Instance()->Gems(), before);
    EXPECT_EQ(modals.closes, 1);

    // Opened with no amount: reported, and nothing shows.
    testing_support::ExpectErrorLine("No argument in modal manager.");
    popup.SetEnabled(false);
    modals.arguments.clear();
    // The first popup already holds 5. A new one shows what remains when no amount was ever given:
    // "+0" and a quantity of 0.
    auto& second = DailyRewardPopup::Build(View(canvas, DailyRewardPopup::Tag));
    second.SetEnabled(true);
    RunFrames(2);
    EXPECT_EQ(second.quantityText->Text(), "+0");
    EXPECT_EQ(second.RewardQuantity(), 0);
}

TEST_F(WalletViewTest, ThePhoneLinkModalHandsWhatIsTypedToTheLinkAndClosesThroughTheFramework)
{
    testing_support::ExpectErrorLine("OnLoginStatusChanged");
    testing_support::ExpectErrorLine("OnCloseWhatsappLogin");
    StartAccount();
    WaitInitialised();
    auto& canvas = Ground();
    auto& phone = PhoneLinkModal::Build(View(canvas, PhoneLinkModal::Tag));
    RunFrames(1);
    phone.SetEnabled(true);
    RunFrames(2);
    // Finds the input whose parent has the given name, among the visible ones only, so the code
    // field is not found until its page is showing.
    auto field = [&](const std::string& name)
    {
        for (auto* input : phone.Owner().GetComponentsInChildren<engine::InputField>())
            if (input->Owner().ActiveInHierarchy() && input->Owner().Parent()->Name() == name)
                return input;
        // The cast gives both returns the same type; a bare nullptr would make the deduced return
        // types differ and the lambda would not compile.
        return static_cast<engine::InputField*>(nullptr);
    };
    ASSERT_NE(field("PhoneNumber"), nullptr);
    field("PhoneNumber")->SetText("9876543210");
    TapButton(phone.Owner(), "Send");
    // Sending is asynchronous, so the test waits for the manager to change page and then runs two
    // frames for the view to follow before it looks for the code field.
    RunUntil([&] { return phone.Manager().CurrentView() == WhatsappLoginManager::View::Otp; });
    RunFrames(2);
    ASSERT_NE(field("Code"), nullptr);
    // Uses the code the backend really sent, so the whole way from the number to the linked
    // account is exercised.
    field("Code")->SetText(SentCode());
    TapButton(phone.Owner(), "Confirm");
    RunUntil([&] { return phone.Manager().CurrentView() == WhatsappLoginManager::View::Success; });
    EXPECT_TRUE(WhatsappLoginManager::isLoggedin());
    RunFrames(2);
    TapButton(phone.Owner(), "Done");
    EXPECT_EQ(modals.closes, 1);
}

struct Language
{
    const char* tag;
};

// A type of its own, so that only the picture test is repeated for each language; the tests of the
// base fixture still run once.
class WalletViewPictures : public WalletViewTest, public testing::WithParamInterface<Language>
{
};

// Every view of the account in one language at phone size, looked at and checked for clipped text.
TEST_P(WalletViewPictures, EveryViewFitsItsText)
{
    testing_support::ExpectErrorLine("InvalidOneTimeCode");
    testing_support::ExpectErrorLine("OnLoginStatusChanged");
    const std::string tag = GetParam().tag;
    StartLanguage(tag);
    StartAccount();
    WaitInitialised();
    auto& canvas = Ground();
    // Runs four frames so that the layout settles, then takes the picture and measures the text.
    // The language tag in the picture's name keeps the runs from overwriting each other.
    auto shot = [&](const std::string& what, engine::GameObject& root)
    {
        RunFrames(4);
        Shot("account-" + what + "-" + tag);
        ExpectNothingClipped(root);
    };

    auto& readout = GemReadout::Create(canvas);
    RunFrames(1);
    PlayerInfo::Instance()->SetGems(1250);
    readout.Show();
    shot("gem-readout", readout.Owner());
    readout.Hide();

    IAPManager::Instance()->ReferralGemsReward = 20;
    IAPManager::Instance()->AdGemsReward = 3;
    auto& gems = NotEnoughGemsModal::Build(View(canvas, NotEnoughGemsModal::Tag));
    gems.SetEnabled(true);
    shot("not-enough-gems", gems.Owner());
    // Every view here shares one canvas, so each is put away before the next is built; otherwise
    // it would show in the later pictures.
    gems.Owner().SetActive(false);

    auto& daily = DailyRewardPopup::Build(View(canvas, DailyRewardPopup::Tag));
    modals.arguments = {5};
    daily.SetEnabled(true);
    shot("daily-reward", daily.Owner());
    daily.Owner().SetActive(false);

    auto& phone = PhoneLinkModal::Build(View(canvas, PhoneLinkModal::Tag));
    RunFrames(1);
    phone.SetEnabled(true);
    RunFrames(2);
    // A number too short shows the warning below the field.
    phone.Manager().phoneNumberInput = "12345";
    // Calls the manager directly instead of tapping, since this test is about how each state
    // looks. The short number is refused, so the modal stays on the number page.
    phone.Manager().SendPhoneNumber();
    shot("phone-number", phone.Owner());

    phone.Manager().phoneNumberInput = "9876543210";
    phone.Manager().SendPhoneNumber();
    RunUntil([&] { return phone.Manager().CurrentView() == WhatsappLoginManager::View::Otp; });
    // Three seconds in, the page still counts down to a new code. The 60 seconds after the first
    // picture take it past the wait, so the second one shows the offer to send again.
    RunSeconds(3);
    shot("phone-code", phone.Owner());
    RunSeconds(60);
    shot("phone-code-resend", phone.Owner());

    // The services send the code to the outbox; the one typed here is wrong.
    phone.Manager().otpInput = "000000";
    phone.Manager().OnEnterOTP();
    RunUntil([&] { return phone.Manager().InvalidCodeShown(); });
    shot("phone-code-wrong", phone.Owner());

    // The wrong attempt does not use up the real code: the same one from the outbox is still
    // accepted after it.
    phone.Manager().otpInput = SentCode();
    phone.Manager().OnEnterOTP();
    RunUntil([&] { return phone.Manager().CurrentView() == WhatsappLoginManager::View::Success; });
    shot("phone-linked", phone.Owner());
}

// The tag becomes the end of each test's name, and GoogleTest allows only letters, digits and
// underscores there. A tag with a hyphen would have to be converted first.
INSTANTIATE_TEST_SUITE_P(Languages, WalletViewPictures,
                         testing::Values(Language{"en"}, Language{"hi"}, Language{"ar"}),
                         [](const auto& info) { return std::string(info.param.tag); });

} // namespace
} // namespace account_tests
