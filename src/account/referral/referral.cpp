/*
 * Fetches the player's invitation link, hands in codes received from other players' links, and
 * shares invitations. Init waits for Firebase and the login before it starts the fetch; codes come
 * in through the ReferralInbox port and wait for the login on their own. The share methods wait
 * for nothing: they put in whatever link is held at that moment.
 */
#include "account/referral/referral.h"

#include "account/economy/iap_manager.h"
#include "account/login/playfab_facebook_auth.h"
#include "core/catalogue/story.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/logging/smart_debug.h"
#include "core/settings/settings.h"
#include "core/sharing/sharing.h"
#include "engine/base/port.h"
#include "engine/reflect/json_value.h"
#include "engine/reflect/reflect_error.h"
#include "platform/backend/backend_client.h"
#include "platform/platform.h"
#include "text/engine/ui_format.h"
#include "text/language/language_manager.h"

namespace quillmere
{
namespace
{
// A login object that does not exist yet counts as not authenticated, so the routines polling this
// simply go on waiting.
bool Authenticated()
{
    auto* login = PlayfabFacebookAuth::Instance();
    return login && login->IsAuthenticatedWithPlayFab();
}

std::string TitleText()
{
    return UiString("__ReferralTitle", "Join me on Quillmere");
}

std::string StoryTitleText()
{
    return UiString("__ReferralStoryTitle", "A story for you");
}

// Reads "0" when there is no IAPManager to ask.
std::string GemsReward()
{
    auto* economy = IAPManager::Instance();
    return std::to_string(economy ? economy->ReferralGemsReward : 0);
}

// An empty tag, when there is no LanguageManager, goes through the same lookups and fallbacks as a
// language without a translation.
std::string LanguageTag()
{
    auto* languages = LanguageManager::Instance();
    return languages ? languages->LanguageTag() : std::string();
}

// The link in the function's answer: a JSON object whose "uri" is a text; none otherwise.
std::optional<std::string> LinkIn(const std::string& text)
{
    try
    {
        const auto document = engine::JsonValue::Parse(text);
        if (auto uri = document.View().Find("uri"); uri.IsString())
            return std::string(uri.AsString());
    }
    catch (const engine::ReadError&)
    {
        // A link that is not JSON names no address.
        return std::nullopt;
    }
    return std::nullopt;
}
} // namespace

// The static empty string gives the returned reference something lasting to point to when there is
// no instance.
const std::string& Referral::ReferralLink()
{
    static const std::string none;
    return Instance() ? Instance()->referralLink_ : none;
}

// Codes can reach this object from here until OnDestroyed disconnects it from the port.
void Referral::OnAwake()
{
    engine::Port<ReferralInbox>::Connect(this);
}

void Referral::OnDestroyed()
{
    engine::Port<ReferralInbox>::Disconnect(this);
}

engine::Routine Referral::Init()
{
    co_await engine::WaitUntil{[] { return FirebaseInitialiser::IsInitialised() && Authenticated(); }};
    // Started as a separate routine, so Init ends without waiting for the link.
    StartRoutine(GetReferralLink());
}

// Asks the backend for the link and waits until either callback has run. Only a readable answer
// replaces referralLink_; each failure is logged and leaves the earlier value, and no further
// attempt is made here.
engine::Routine Referral::GetReferralLink()
{
    // The callback may run after this object is gone. It holds a weak reference to life_ and
    // checks it before using any member.
    std::weak_ptr<int> life = life_;
    // Shared with the callbacks, which may outlast this routine. Both set it first, so no early
    // return can leave the wait below hanging.
    auto done = std::make_shared<bool>(false);
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "getReferralUri", .specificRevision = Settings::CloudScriptRevision()},
        [this, life, done](const ExecuteCloudScriptResult& result)
        {
            *done = true;
            if (life.expired())
                return;
            // The call itself can succeed while the function it ran reports an error; that arrives
            // here and not in the BackendError callback. The log takes the error's message, or its
            // error text when there is no message.
            if (result.error)
            {
                SmartDebug::LogError("Error getting referral link: " +
                                     result.error->message.value_or(result.error->error));
                return;
            }
            const auto text = result.ResultText();
            const auto link = text ? LinkIn(*text) : std::nullopt;
            if (!link)
            {
                SmartDebug::LogError("Error getting referral link: the answer holds no \"uri\"; the link is "
                                     "left as it was.");
                return;
            }
            referralLink_ = *link;
        },
        [done](const BackendError& error)
        {
            *done = true;
            SmartDebug::LogError("Error getting referral link: " + error.errorMessage);
        });
    co_await engine::WaitUntil{[done] { return *done; }};
}

void Referral::ReferralLinkReceived(const std::string& referralCode)
{
    // The routine takes its own copy of the code, because it can wait for the login long after
    // this call has returned.
    StartRoutine(PerformReferral(referralCode));
}

// Hands in the code once the player is logged in, however early it came. The callbacks only log
// and set the flag; they touch no member, so unlike those of GetReferralLink they need no check
// that the object still lives.
engine::Routine Referral::PerformReferral(std::string code)
{
    co_await engine::WaitUntil{[] { return Authenticated(); }};
    SmartDebug::Log("Submitting referral code: " + code);
    auto done = std::make_shared<bool>(false);
    engine::JsonValue parameter = engine::JsonValue::Object();
    parameter.Set("referralCode", std::string_view(code));
    Platform::Backend().ExecuteCloudScript(
        {.functionName = "completeReferral",
         .functionParameter = std::move(parameter),
         .specificRevision = Settings::CloudScriptRevision()},
        [done](const ExecuteCloudScriptResult& result)
        {
            *done = true;
            if (result.error)
                SmartDebug::LogError("Error when submitting referral: " +
                                     result.error->message.value_or(result.error->error));
            else
                SmartDebug::Log("Referral successful.");
        },
        [done](const BackendError& error)
        {
            *done = true;
            SmartDebug::LogError("Error when submitting referral: " + error.errorMessage);
        });
    co_await engine::WaitUntil{[done] { return *done; }};
}

// {0} is the reward and {1} the link: a reward of 50 reads "get 50 gems" in the built-in text.
// Translations must keep to this numbering, which differs from that of StoryText.
std::string Referral::GeneralText() const
{
    return FormatUiString(
        UiString("__Referral", "I read stories on Quillmere. Join with my link and get {0} gems: {1}"),
        {GemsReward(), referralLink_});
}

// Here {0} is the story's title, {1} the reward and {2} the link.
std::string Referral::StoryText(const Story& story) const
{
    const std::string tag = LanguageTag();
    std::string title;
    if (const auto* found = story.Title.Find(tag))
        title = *found;
    else
    {
        // A missing translation does not stop the invitation: the first title the story has is
        // used, and the title stays empty only if it has none.
        SmartDebug::LogError("Could not find title translation for story with ID '" + story.Id +
                             "' in language '" + tag + "'");
        if (!story.Title.Empty())
            title = story.Title.begin()->second;
    }
    return FormatUiString(
        UiString("__ReferralStory",
                 "I am reading \"{0}\" on Quillmere. Join with my link and get {1} gems: {2}"),
        {title, GemsReward(), referralLink_});
}

void Referral::Share()
{
    Sharing::Share(TitleText(), GeneralText());
}

void Referral::ShareWhatsApp()
{
    Sharing::ShareToWhatsApp(TitleText(), GeneralText());
}

void Referral::Share(const Story& story)
{
    ShareStory(story, false);
}

void Referral::ShareWhatsApp(const Story& story)
{
    SmartDebug::Log("ShareWhatsApp");
    ShareStory(story, true);
}

// Both story invitations end here and differ only in the Sharing call. Subject and text are made
// once, so the versions with and without a poster read the same.
void Referral::ShareStory(const Story& story, bool toWhatsApp)
{
    const std::string subject = StoryTitleText();
    const std::string text = StoryText(story);
    // Found by the same language tag as the title, but with no fallback to another language's
    // poster.
    const auto* posters = story.Posters.Find(LanguageTag());
    // Without a poster for the language the invitation goes as text alone.
    if (!posters || !posters->HorizontalSprite)
    {
        if (toWhatsApp)
            Sharing::ShareToWhatsApp(subject, text);
        else
            Sharing::Share(subject, text);
        return;
    }
    if (toWhatsApp)
        Sharing::ShareToWhatsApp(subject, text, *posters->HorizontalSprite);
    else
        Sharing::Share(subject, text, *posters->HorizontalSprite);
}

} // namespace quillmere
