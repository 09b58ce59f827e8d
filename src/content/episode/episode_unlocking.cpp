/*
 * Unlocks one or several episodes through a backend function and then tells the caller to play or
 * that it failed. Both ContentApi routines turn back when offline, send the ids with CallFunction
 * and wait until the shared Answer is done. Settle sorts the outcome: a backend error or an
 * unusable answer calls failPlayContent and ends there, while a readable answer, purchase or
 * refusal, refreshes the wallet and returns true. Notify runs after that true and passes
 * playContent on through the ownership refresh.
 */
#include "content/episode/content_api.h"
#include "content/ports/episode_ownership.h"
#include "core/config/data_manager.h"
#include "core/connectivity/internet_connection.h"
#include "core/logging/smart_debug.h"
#include "core/ports/current_language.h"
#include "core/settings/settings.h"
#include "core/sharing/pasteling.h"
#include "engine/base/port.h"
#include "platform/backend/backend_answer.h"
#include "platform/backend/backend_client.h"
#include "platform/backend/backend_error.h"
#include "platform/platform.h"

#include <fmt/format.h>

namespace quillmere
{

namespace
{

// Callers may pass no callback, and invoking an empty std::function throws.
void Call(const std::function<void()>& action)
{
    if (action)
        action();
}

// The texts of one unlocking call; "purchaseMultipleContents" tags each of its lines.
using Answer = BackendAnswer<ExecuteCloudScriptResult>;

struct UnlockTexts
{
    // Settle uses the tagged line as a format string at run time, so a tag must hold no braces of
    // its own.
    std::string tag;
    std::string Line(const std::string& text) const { return tag.empty() ? text : tag + " " + text; }
};

// Calls the function and waits for its answer.
engine::Routine CallFunction(std::string name, engine::JsonValue parameter, std::shared_ptr<Answer> answer)
{
    ExecuteCloudScriptRequest request;
    request.functionName = std::move(name);
    request.functionParameter = std::move(parameter);
    // The revision is set only when a config is held; otherwise the request keeps its default one.
    if (auto* data = DataManager::Instance(); data && data->Config)
        request.specificRevision = Settings::CloudScriptRevision();
    // The answer is shared because the reply comes after this call has returned; the wait below
    // holds its own pointer to it.
    Platform::Backend().ExecuteCloudScript(request, Fill(answer), FillError(answer));
    co_await engine::WaitUntil{[answer] { return answer->done; }};
}

// Reads the answer: the parsed function result when it says whether it unlocked, else none (logged).
std::optional<engine::JsonValue> ReadAnswer(const ExecuteCloudScriptResult& result, const UnlockTexts& texts)
{
    auto text = result.ResultText();
    if (!text)
    {
        SmartDebug::LogError(texts.Line("Error when purchasing content: result null."));
        SmartDebug::Log(result.JoinedLogs());
        return std::nullopt;
    }
    std::optional<engine::JsonValue> parsed;
    // Malformed text makes Parse throw; it then ends in the same "Bad results" branch as text of
    // the wrong shape.
    try
    {
        parsed = engine::JsonValue::Parse(*text);
    }
    catch (const std::exception&)
    {
        parsed.reset();
    }
    // The order matters: the object is looked into only once it is known to be there.
    // {"purchased": false} passes as a readable refusal, while {"purchased": "true"} or a missing
    // member does not, so Settle can read the member as a bool without checking again.
    if (!parsed || !parsed->View().IsObject() ||
        parsed->View().Find("purchased").Kind() != engine::JsonKind::Bool)
    {
        SmartDebug::LogError(texts.Line("Error when purchasing content: Bad results."));
        SmartDebug::Log(result.JoinedLogs());
        return std::nullopt;
    }
    return parsed;
}

// Explains a refusal in the log and changes nothing else; a missing or unknown reason passes
// silently.
void LogRefusal(const engine::JsonValue& answer, const UnlockTexts& texts)
{
    auto reason = answer.View().Find("reason");
    if (!reason.IsString())
        return;
    const std::string_view why = reason.AsString();
    if (why == "isFree")
        SmartDebug::Log(texts.Line("Tried to purchase free item."));
    else if (why == "AlreadyPurchased")
        SmartDebug::Log(texts.Line("Tried to purchase already purchased item."));
    else if (why == "NoEnoughCurrency")
        SmartDebug::Log(texts.Line("Not enough gems to purchase content."));
}

// The call's answer to a notice: true when the play notice follows.
bool Settle(const Answer& answer, const UnlockTexts& texts, const char* idsMember,
            const std::function<void()>& failPlayContent)
{
    // A backend error is settled before the value is looked at, and it leaves the wallet and
    // ownership unrefreshed.
    if (answer.error)
    {
        Call(failPlayContent);
        if (answer.error->errorCode == BackendErrorCode::ServiceUnavailable)
            InternetConnection::ShowPopup();
        SmartDebug::LogError(
            texts.Line("Error when trying to purchase content: " + answer.error->errorMessage));
        return false;
    }
    // An answer with neither error nor value takes the same path as one that ReadAnswer rejects.
    auto parsed = answer.value ? ReadAnswer(*answer.value, texts) : std::nullopt;
    if (!parsed)
    {
        // An unusable answer is a failure the caller hears of, so that it never waits for good.
        Call(failPlayContent);
        return false;
    }
    auto view = parsed->View();
    if (view.Find("purchased").AsBool())
    {
        // The member is a single string for one episode and an array for several: ["e1", "e2"]
        // logs two lines. Any other kind logs nothing and still counts as a purchase.
        auto ids = view.Find(idsMember);
        auto line = texts.Line("Successfully purchased episodeId: {0}");
        if (ids.IsString())
            SmartDebug::Log(fmt::format(fmt::runtime(line), ids.AsString()));
        else if (ids.IsArray())
            for (std::size_t i = 0; i < ids.Size(); ++i)
                if (ids[i].IsString())
                    SmartDebug::Log(fmt::format(fmt::runtime(line), ids[i].AsString()));
    }
    else
        LogRefusal(*parsed, texts);
    // Reached after a purchase and after a refusal alike, so the wallet is fetched anew in both
    // cases.
    if (auto* ownership = engine::Port<EpisodeOwnership>::Get())
        ownership->RefreshWallet();
    return true;
}

// Takes its arguments by value, since the routine can be suspended after the caller's temporaries
// are gone. playContent goes either to RefreshOwnership or straight to Call, not to both.
engine::Routine Notify(UnlockTexts texts, std::function<void()> playContent)
{
    SmartDebug::Log(texts.Line("Updating local variable for content ownership "));
    if (auto* ownership = engine::Port<EpisodeOwnership>::Get())
        co_await ownership->RefreshOwnership(std::move(playContent));
    else
        Call(playContent);
}

} // namespace

engine::Routine ContentApi::PurchaseContent(Story story, Episode episode, bool isSponsored,
                                            std::function<void()> playContent,
                                            std::function<void()> failPlayContent)
{
    if (InternetConnection::IsOfflineMode())
    {
        Call(failPlayContent);
        co_return;
    }
    // Finds the story's own element with this id, because the episode passed in is a separate
    // copy. If the story doesn't hold the id, own stays null and the check of the previous episode
    // is skipped.
    const Episode* own = nullptr;
    for (const Episode& candidate : story.Episodes)
        if (candidate.Id == episode.Id)
            own = &candidate;
    if (const Episode* previous = own ? story.GetPreviousEpisode(own) : nullptr)
    {
        // Without an ownership port nothing can tell whether the previous episode is finished, and
        // the purchase goes ahead.
        auto* ownership = engine::Port<EpisodeOwnership>::Get();
        if (ownership && !ownership->IsFinishedEpisode(*previous))
        {
            Call(failPlayContent);
            auto* language = engine::Port<CurrentLanguage>::Get();
            // The message names the episode by its title in the current language, or by its id
            // when there is no language port or no such title.
            const std::string* title = language ? previous->Title.Find(language->LanguageTag()) : nullptr;
            const std::string name = title ? *title : previous->Id;
            SmartDebug::LogError("Please finish " + name + " first");
            Pasteling::ShowCopiedIdToast("Please finish " + name + " first.");
            co_return;
        }
    }
    engine::JsonValue parameter = engine::JsonValue::Object();
    parameter.Set("contentId", std::string_view(episode.Id));
    parameter.Set("isSponsored", isSponsored);
    auto answer = Answer::New();
    co_await CallFunction("purchaseContent", std::move(parameter), answer);
    // Settle has already called failPlayContent when it returns false, so there is nothing left to
    // do here in that case.
    if (Settle(*answer, {}, "contentId", failPlayContent))
        co_await Notify({}, std::move(playContent));
}

// Unlike PurchaseContent, this doesn't check that earlier episodes are finished, and an empty list
// is sent as an empty array.
engine::Routine ContentApi::PurchaseMultipleContents(std::vector<std::string> episodeIds,
                                                     std::function<void()> playContent,
                                                     std::function<void()> failPlayContent)
{
    if (InternetConnection::IsOfflineMode())
    {
        Call(failPlayContent);
        co_return;
    }
    engine::JsonValue ids = engine::JsonValue::Array();
    for (const auto& id : episodeIds)
        ids.Push(std::string_view(id));
    engine::JsonValue parameter = engine::JsonValue::Object();
    parameter.Set("contentIds", std::move(ids));
    auto answer = Answer::New();
    co_await CallFunction("purchaseMultipleContents", std::move(parameter), answer);
    const UnlockTexts texts{"[ContentApi.PurchaseMultipleContents]"};
    if (Settle(*answer, texts, "contentIds", failPlayContent))
        co_await Notify(texts, std::move(playContent));
}

} // namespace quillmere
