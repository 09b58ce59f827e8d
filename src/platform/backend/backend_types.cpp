/*
 * Binds the backend records to their JSON names and turns script results into text. A record's
 * Describe pairs a wire name with a pointer to member, so the member's C++ type goes along with
 * the name, and a nested record brings its own Describe. RegisterBackendTypes enters the records
 * and the one enum in the registry under fixed names. A new field needs its Member call here, and
 * a new record needs both a Describe and a Register line. The last two methods read a filled
 * ExecuteCloudScriptResult and change nothing.
 */
#include "platform/backend/backend_types.h"

#include "engine/reflect/registry.h"
#include "engine/reflect/type.h"

namespace quillmere
{

// Binds no member, so the record stands for an object without fields. The cast marks the parameter
// as used, which keeps compilers from warning about it.
void EmptyResult::Describe(engine::Type<EmptyResult>& type)
{
    (void)type;
}

// Permission is bound to a text here, while UpdateUserDataRequest binds the same wire name to the
// UserDataPermission enum. A permission that is read back is therefore not limited to the enum's
// two names.
void UserDataRecord::Describe(engine::Type<UserDataRecord>& type)
{
    // The compiler checks the member pointers but not the strings. Renaming a C++ member shows up
    // as an error until its pointer follows; a mistyped string still compiles and names a
    // different field.
    type.Member("Value", &UserDataRecord::value)
        .Member("LastUpdated", &UserDataRecord::lastUpdated)
        .Member("Permission", &UserDataRecord::permission);
}

// Close to StatisticValue but not interchangeable with it on the wire: the statistic's name goes
// under "Name" here and under "StatisticName" there.
void StatisticModel::Describe(engine::Type<StatisticModel>& type)
{
    type.Member("Name", &StatisticModel::name)
        .Member("Value", &StatisticModel::value)
        .Member("Version", &StatisticModel::version);
}

void StatisticValue::Describe(engine::Type<StatisticValue>& type)
{
    type.Member("StatisticName", &StatisticValue::statisticName)
        .Member("Value", &StatisticValue::value)
        .Member("Version", &StatisticValue::version);
}

void ContactEmailInfoModel::Describe(engine::Type<ContactEmailInfoModel>& type)
{
    type.Member("EmailAddress", &ContactEmailInfoModel::emailAddress)
        .Member("Name", &ContactEmailInfoModel::name);
}

void LocationModel::Describe(engine::Type<LocationModel>& type)
{
    type.Member("CountryCode", &LocationModel::countryCode).Member("City", &LocationModel::city);
}

// Three of the members are lists of records with their own Describe, so a profile nests one level
// deeper, as in {"Statistics":[{"Name":"wins","Value":3,"Version":1}]}.
void PlayerProfileModel::Describe(engine::Type<PlayerProfileModel>& type)
{
    type.Member("PlayerId", &PlayerProfileModel::playerId)
        .Member("TitleId", &PlayerProfileModel::titleId)
        .Member("DisplayName", &PlayerProfileModel::displayName)
        .Member("AvatarUrl", &PlayerProfileModel::avatarUrl)
        .Member("Created", &PlayerProfileModel::created)
        .Member("Statistics", &PlayerProfileModel::statistics)
        .Member("ContactEmailAddresses", &PlayerProfileModel::contactEmailAddresses)
        .Member("Locations", &PlayerProfileModel::locations);
}

// The flags pair up by name with fields of PlayerProfileModel, ShowCreated with Created for
// example. PlayerId and TitleId have no flag. A new optional part of the profile needs a change in
// both records if it is to be asked for.
void PlayerProfileViewConstraints::Describe(engine::Type<PlayerProfileViewConstraints>& type)
{
    type.Member("ShowAvatarUrl", &PlayerProfileViewConstraints::showAvatarUrl)
        .Member("ShowStatistics", &PlayerProfileViewConstraints::showStatistics)
        .Member("ShowContactEmailAddresses", &PlayerProfileViewConstraints::showContactEmailAddresses)
        .Member("ShowLocations", &PlayerProfileViewConstraints::showLocations)
        .Member("ShowCreated", &PlayerProfileViewConstraints::showCreated)
        .Member("ShowDisplayName", &PlayerProfileViewConstraints::showDisplayName);
}

// The two ids are separate fields: ItemId is bound to itemId and ItemInstanceId to itemInstanceId.
// ConsumeItemRequest takes the second, PurchaseItemRequest the first.
void ItemInstance::Describe(engine::Type<ItemInstance>& type)
{
    type.Member("ItemId", &ItemInstance::itemId)
        .Member("ItemInstanceId", &ItemInstance::itemInstanceId)
        .Member("CatalogVersion", &ItemInstance::catalogVersion)
        .Member("RemainingUses", &ItemInstance::remainingUses)
        .Member("UnitCurrency", &ItemInstance::unitCurrency)
        .Member("UnitPrice", &ItemInstance::unitPrice);
}

// The five Get flags have their counterparts in GetPlayerCombinedInfoResultPayload under the same
// name without the prefix: GetUserData pairs with UserData. ProfileConstraints is a nested object,
// not a flag.
void GetPlayerCombinedInfoRequestParams::Describe(engine::Type<GetPlayerCombinedInfoRequestParams>& type)
{
    type.Member("GetPlayerProfile", &GetPlayerCombinedInfoRequestParams::getPlayerProfile)
        .Member("GetUserData", &GetPlayerCombinedInfoRequestParams::getUserData)
        .Member("GetUserInventory", &GetPlayerCombinedInfoRequestParams::getUserInventory)
        .Member("GetUserReadOnlyData", &GetPlayerCombinedInfoRequestParams::getUserReadOnlyData)
        .Member("GetUserVirtualCurrency", &GetPlayerCombinedInfoRequestParams::getUserVirtualCurrency)
        .Member("ProfileConstraints", &GetPlayerCombinedInfoRequestParams::profileConstraints);
}

// UserData and UserReadOnlyData share one C++ type, so swapping their two pointers would compile
// and quietly exchange the contents.
void GetPlayerCombinedInfoResultPayload::Describe(engine::Type<GetPlayerCombinedInfoResultPayload>& type)
{
    type.Member("PlayerProfile", &GetPlayerCombinedInfoResultPayload::playerProfile)
        .Member("UserData", &GetPlayerCombinedInfoResultPayload::userData)
        .Member("UserReadOnlyData", &GetPlayerCombinedInfoResultPayload::userReadOnlyData)
        .Member("UserInventory", &GetPlayerCombinedInfoResultPayload::userInventory)
        .Member("UserVirtualCurrency", &GetPlayerCombinedInfoResultPayload::userVirtualCurrency);
}

void EntityKey::Describe(engine::Type<EntityKey>& type)
{
    // The parameter hides the record's own member called type in this static function: type.Member
    // speaks to the description, while &EntityKey::type names the data member.
    type.Member("Id", &EntityKey::id).Member("Type", &EntityKey::type);
}

void EntityTokenResponse::Describe(engine::Type<EntityTokenResponse>& type)
{
    type.Member("Entity", &EntityTokenResponse::entity)
        .Member("EntityToken", &EntityTokenResponse::entityToken)
        .Member("TokenExpiration", &EntityTokenResponse::tokenExpiration);
}

// Differs from the Facebook login in one field, AndroidDeviceId in place of AccessToken; a change
// to the shared three belongs in both.
void LoginWithAndroidDeviceIdRequest::Describe(engine::Type<LoginWithAndroidDeviceIdRequest>& type)
{
    type.Member("TitleId", &LoginWithAndroidDeviceIdRequest::titleId)
        .Member("AndroidDeviceId", &LoginWithAndroidDeviceIdRequest::androidDeviceId)
        .Member("CreateAccount", &LoginWithAndroidDeviceIdRequest::createAccount)
        .Member("InfoRequestParameters", &LoginWithAndroidDeviceIdRequest::infoRequestParameters);
}

void LoginWithFacebookRequest::Describe(engine::Type<LoginWithFacebookRequest>& type)
{
    type.Member("TitleId", &LoginWithFacebookRequest::titleId)
        .Member("AccessToken", &LoginWithFacebookRequest::accessToken)
        .Member("CreateAccount", &LoginWithFacebookRequest::createAccount)
        .Member("InfoRequestParameters", &LoginWithFacebookRequest::infoRequestParameters);
}

// "EntityToken" is bound to a whole EntityTokenResponse here, and that record has a text field of
// the same name. The token therefore sits two levels down, as in
// {"EntityToken":{"EntityToken":"..."}}.
void LoginResult::Describe(engine::Type<LoginResult>& type)
{
    type.Member("SessionTicket", &LoginResult::sessionTicket)
        .Member("PlayFabId", &LoginResult::playFabId)
        .Member("NewlyCreated", &LoginResult::newlyCreated)
        .Member("InfoResultPayload", &LoginResult::infoResultPayload)
        .Member("EntityToken", &LoginResult::entityToken)
        .Member("LastLoginTime", &LoginResult::lastLoginTime);
}

// Carries no TitleId, unlike the two login requests, though it shares AccessToken with one of
// them.
void LinkFacebookAccountRequest::Describe(engine::Type<LinkFacebookAccountRequest>& type)
{
    type.Member("AccessToken", &LinkFacebookAccountRequest::accessToken)
        .Member("ForceLink", &LinkFacebookAccountRequest::forceLink);
}

void UnlinkAndroidDeviceIdRequest::Describe(engine::Type<UnlinkAndroidDeviceIdRequest>& type)
{
    type.Member("AndroidDeviceId", &UnlinkAndroidDeviceIdRequest::androidDeviceId);
}

// The player is named by "PlayFabId" in this request, whereas the profile inside the result names
// its player by "PlayerId".
void GetPlayerProfileRequest::Describe(engine::Type<GetPlayerProfileRequest>& type)
{
    type.Member("PlayFabId", &GetPlayerProfileRequest::playFabId)
        .Member("ProfileConstraints", &GetPlayerProfileRequest::profileConstraints);
}

void GetPlayerProfileResult::Describe(engine::Type<GetPlayerProfileResult>& type)
{
    type.Member("PlayerProfile", &GetPlayerProfileResult::playerProfile);
}

void UpdateAvatarUrlRequest::Describe(engine::Type<UpdateAvatarUrlRequest>& type)
{
    type.Member("ImageUrl", &UpdateAvatarUrlRequest::imageUrl);
}

// Same wire name as in the result below, but the member here is a plain text and the result's is
// optional.
void UpdateUserTitleDisplayNameRequest::Describe(engine::Type<UpdateUserTitleDisplayNameRequest>& type)
{
    type.Member("DisplayName", &UpdateUserTitleDisplayNameRequest::displayName);
}

void UpdateUserTitleDisplayNameResult::Describe(engine::Type<UpdateUserTitleDisplayNameResult>& type)
{
    type.Member("DisplayName", &UpdateUserTitleDisplayNameResult::displayName);
}

void AddOrUpdateContactEmailRequest::Describe(engine::Type<AddOrUpdateContactEmailRequest>& type)
{
    type.Member("EmailAddress", &AddOrUpdateContactEmailRequest::emailAddress);
}

// Keys is a list of key names, not a map; the values come back under Data in GetUserDataResult.
void GetUserDataRequest::Describe(engine::Type<GetUserDataRequest>& type)
{
    type.Member("Keys", &GetUserDataRequest::keys).Member("PlayFabId", &GetUserDataRequest::playFabId);
}

void GetUserDataResult::Describe(engine::Type<GetUserDataResult>& type)
{
    type.Member("Data", &GetUserDataResult::data).Member("DataVersion", &GetUserDataResult::dataVersion);
}

// Data has a flatter shape here than in GetUserDataResult. Sending the key "level" gives
// {"Data":{"level":"3"}}, while reading it gives {"Data":{"level":{"Value":"3"}}}, since the
// result's map holds a UserDataRecord per key.
void UpdateUserDataRequest::Describe(engine::Type<UpdateUserDataRequest>& type)
{
    type.Member("Data", &UpdateUserDataRequest::data)
        .Member("KeysToRemove", &UpdateUserDataRequest::keysToRemove)
        .Member("Permission", &UpdateUserDataRequest::permission);
}

void UpdateUserDataResult::Describe(engine::Type<UpdateUserDataResult>& type)
{
    type.Member("DataVersion", &UpdateUserDataResult::dataVersion);
}

// Has the same empty shape as EmptyResult but is a type of its own, so fields can be added to this
// request without touching the other.
void GetUserInventoryRequest::Describe(engine::Type<GetUserInventoryRequest>& type)
{
    (void)type;
}

// The same two kinds of data travel under longer names in GetPlayerCombinedInfoResultPayload:
// "UserInventory" and "UserVirtualCurrency". The strings can't be copied from one Describe to the
// other.
void GetUserInventoryResult::Describe(engine::Type<GetUserInventoryResult>& type)
{
    type.Member("Inventory", &GetUserInventoryResult::inventory)
        .Member("VirtualCurrency", &GetUserInventoryResult::virtualCurrency);
}

// VirtualCurrency is a single text here, the currency that Price is counted in. In
// GetUserInventoryResult the same wire name stands for a map from text to integer.
void PurchaseItemRequest::Describe(engine::Type<PurchaseItemRequest>& type)
{
    type.Member("ItemId", &PurchaseItemRequest::itemId)
        .Member("Price", &PurchaseItemRequest::price)
        .Member("VirtualCurrency", &PurchaseItemRequest::virtualCurrency)
        .Member("CatalogVersion", &PurchaseItemRequest::catalogVersion);
}

void PurchaseItemResult::Describe(engine::Type<PurchaseItemResult>& type)
{
    type.Member("Items", &PurchaseItemResult::items);
}

// The request and its result share ItemInstanceId, but the numbers differ in sense: ConsumeCount
// is what to take, RemainingUses what is left.
void ConsumeItemRequest::Describe(engine::Type<ConsumeItemRequest>& type)
{
    type.Member("ItemInstanceId", &ConsumeItemRequest::itemInstanceId)
        .Member("ConsumeCount", &ConsumeItemRequest::consumeCount);
}

void ConsumeItemResult::Describe(engine::Type<ConsumeItemResult>& type)
{
    type.Member("ItemInstanceId", &ConsumeItemResult::itemInstanceId)
        .Member("RemainingUses", &ConsumeItemResult::remainingUses);
}

void GetPlayerStatisticsRequest::Describe(engine::Type<GetPlayerStatisticsRequest>& type)
{
    type.Member("StatisticNames", &GetPlayerStatisticsRequest::statisticNames);
}

// Lists StatisticValue, not the StatisticModel used inside profiles, so entries here are read by
// "StatisticName".
void GetPlayerStatisticsResult::Describe(engine::Type<GetPlayerStatisticsResult>& type)
{
    type.Member("Statistics", &GetPlayerStatisticsResult::statistics);
}

void LeaderboardRequest::Describe(engine::Type<LeaderboardRequest>& type)
{
    type.Member("StatisticName", &LeaderboardRequest::statisticName)
        .Member("StartPosition", &LeaderboardRequest::startPosition)
        .Member("MaxResultsCount", &LeaderboardRequest::maxResultsCount)
        .Member("ProfileConstraints", &LeaderboardRequest::profileConstraints);
}

// The nested profile goes under "Profile" in an entry, not under "PlayerProfile" as in
// GetPlayerProfileResult. DisplayName is also a field of the entry itself, apart from the one in
// that profile.
void PlayerLeaderboardEntry::Describe(engine::Type<PlayerLeaderboardEntry>& type)
{
    type.Member("PlayFabId", &PlayerLeaderboardEntry::playFabId)
        .Member("DisplayName", &PlayerLeaderboardEntry::displayName)
        .Member("Position", &PlayerLeaderboardEntry::position)
        .Member("StatValue", &PlayerLeaderboardEntry::statValue)
        .Member("Profile", &PlayerLeaderboardEntry::profile);
}

void LeaderboardResult::Describe(engine::Type<LeaderboardResult>& type)
{
    type.Member("Leaderboard", &LeaderboardResult::leaderboard);
}

// Body is bound to a map of free JSON values, so parameters of different kinds can sit side by
// side, as in {"Body":{"level":3,"mode":"easy"}}.
void WriteClientPlayerEventRequest::Describe(engine::Type<WriteClientPlayerEventRequest>& type)
{
    type.Member("EventName", &WriteClientPlayerEventRequest::eventName)
        .Member("Body", &WriteClientPlayerEventRequest::body);
}

void WriteEventResponse::Describe(engine::Type<WriteEventResponse>& type)
{
    type.Member("EventId", &WriteEventResponse::eventId);
}

// FunctionParameter is bound to a free JSON value, so the argument can take whatever shape the
// called function expects without a record for it.
void ExecuteCloudScriptRequest::Describe(engine::Type<ExecuteCloudScriptRequest>& type)
{
    type.Member("FunctionName", &ExecuteCloudScriptRequest::functionName)
        .Member("FunctionParameter", &ExecuteCloudScriptRequest::functionParameter)
        .Member("SpecificRevision", &ExecuteCloudScriptRequest::specificRevision)
        .Member("RevisionSelection", &ExecuteCloudScriptRequest::revisionSelection)
        .Member("GeneratePlayStreamEvent", &ExecuteCloudScriptRequest::generatePlayStreamEvent);
}

void LogStatement::Describe(engine::Type<LogStatement>& type)
{
    type.Member("Level", &LogStatement::level)
        .Member("Message", &LogStatement::message)
        .Member("Data", &LogStatement::data);
}

// "Error" occurs at two levels: ExecuteCloudScriptResult binds it to this whole record, and this
// record binds it to a text, giving {"Error":{"Error":"...","Message":"..."}}.
void ScriptExecutionError::Describe(engine::Type<ScriptExecutionError>& type)
{
    type.Member("Error", &ScriptExecutionError::error)
        .Member("Message", &ScriptExecutionError::message)
        .Member("StackTrace", &ScriptExecutionError::stackTrace);
}

// FunctionResult is bound as a JsonValue and so keeps its kind, which ResultText later needs to
// tell a string from other values.
void ExecuteCloudScriptResult::Describe(engine::Type<ExecuteCloudScriptResult>& type)
{
    type.Member("FunctionName", &ExecuteCloudScriptResult::functionName)
        .Member("Revision", &ExecuteCloudScriptResult::revision)
        .Member("FunctionResult", &ExecuteCloudScriptResult::functionResult)
        .Member("Logs", &ExecuteCloudScriptResult::logs)
        .Member("Error", &ExecuteCloudScriptResult::error)
        .Member("ExecutionTimeSeconds", &ExecuteCloudScriptResult::executionTimeSeconds);
}

// Enters the types one by one, the enum first and records that others hold ahead of their holders:
// EntityKey comes before EntityTokenResponse, which comes before LoginResult. Keep to that order
// when adding a record. The names share the prefix "Quillmere.Backend." and repeat the C++ name
// after it; being plain strings, they do not follow a renamed struct by themselves.
void RegisterBackendTypes(engine::Registry& registry)
{
    // Pairs the enum's values with their texts. A value added to UserDataPermission needs its pair
    // here as well, since nothing in the enum itself supplies a name.
    registry.Enum<UserDataPermission>(
        "Quillmere.Backend.UserDataPermission",
        {{"Private", UserDataPermission::Private}, {"Public", UserDataPermission::Public}});
    registry.Register<EmptyResult>("Quillmere.Backend.EmptyResult");
    registry.Register<UserDataRecord>("Quillmere.Backend.UserDataRecord");
    registry.Register<StatisticModel>("Quillmere.Backend.StatisticModel");
    registry.Register<StatisticValue>("Quillmere.Backend.StatisticValue");
    registry.Register<ContactEmailInfoModel>("Quillmere.Backend.ContactEmailInfoModel");
    registry.Register<LocationModel>("Quillmere.Backend.LocationModel");
    registry.Register<PlayerProfileModel>("Quillmere.Backend.PlayerProfileModel");
    registry.Register<PlayerProfileViewConstraints>("Quillmere.Backend.PlayerProfileViewConstraints");
    registry.Register<ItemInstance>("Quillmere.Backend.ItemInstance");
    registry.Register<GetPlayerCombinedInfoRequestParams>(
        "Quillmere.Backend.GetPlayerCombinedInfoRequestParams");
    // The payload holds PlayerProfileModel, ItemInstance and UserDataRecord, which have been
    // entered above.
    registry.Register<GetPlayerCombinedInfoResultPayload>(
        "Quillmere.Backend.GetPlayerCombinedInfoResultPayload");
    registry.Register<EntityKey>("Quillmere.Backend.EntityKey");
    registry.Register<EntityTokenResponse>("Quillmere.Backend.EntityTokenResponse");
    registry.Register<LoginWithAndroidDeviceIdRequest>("Quillmere.Backend.LoginWithAndroidDeviceIdRequest");
    registry.Register<LoginWithFacebookRequest>("Quillmere.Backend.LoginWithFacebookRequest");
    registry.Register<LoginResult>("Quillmere.Backend.LoginResult");
    registry.Register<LinkFacebookAccountRequest>("Quillmere.Backend.LinkFacebookAccountRequest");
    registry.Register<UnlinkAndroidDeviceIdRequest>("Quillmere.Backend.UnlinkAndroidDeviceIdRequest");
    registry.Register<GetPlayerProfileRequest>("Quillmere.Backend.GetPlayerProfileRequest");
    registry.Register<GetPlayerProfileResult>("Quillmere.Backend.GetPlayerProfileResult");
    registry.Register<UpdateAvatarUrlRequest>("Quillmere.Backend.UpdateAvatarUrlRequest");
    registry.Register<UpdateUserTitleDisplayNameRequest>(
        "Quillmere.Backend.UpdateUserTitleDisplayNameRequest");
    registry.Register<UpdateUserTitleDisplayNameResult>("Quillmere.Backend.UpdateUserTitleDisplayNameResult");
    registry.Register<AddOrUpdateContactEmailRequest>("Quillmere.Backend.AddOrUpdateContactEmailRequest");
    registry.Register<GetUserDataRequest>("Quillmere.Backend.GetUserDataRequest");
    registry.Register<GetUserDataResult>("Quillmere.Backend.GetUserDataResult");
    registry.Register<UpdateUserDataRequest>("Quillmere.Backend.UpdateUserDataRequest");
    registry.Register<UpdateUserDataResult>("Quillmere.Backend.UpdateUserDataResult");
    registry.Register<GetUserInventoryRequest>("Quillmere.Backend.GetUserInventoryRequest");
    registry.Register<GetUserInventoryResult>("Quillmere.Backend.GetUserInventoryResult");
    registry.Register<PurchaseItemRequest>("Quillmere.Backend.PurchaseItemRequest");
    registry.Register<PurchaseItemResult>("Quillmere.Backend.PurchaseItemResult");
    registry.Register<ConsumeItemRequest>("Quillmere.Backend.ConsumeItemRequest");
    registry.Register<ConsumeItemResult>("Quillmere.Backend.ConsumeItemResult");
    registry.Register<GetPlayerStatisticsRequest>("Quillmere.Backend.GetPlayerStatisticsRequest");
    registry.Register<GetPlayerStatisticsResult>("Quillmere.Backend.GetPlayerStatisticsResult");
    registry.Register<LeaderboardRequest>("Quillmere.Backend.LeaderboardRequest");
    // The entry type goes before LeaderboardResult, whose list is made of it.
    registry.Register<PlayerLeaderboardEntry>("Quillmere.Backend.PlayerLeaderboardEntry");
    registry.Register<LeaderboardResult>("Quillmere.Backend.LeaderboardResult");
    registry.Register<WriteClientPlayerEventRequest>("Quillmere.Backend.WriteClientPlayerEventRequest");
    registry.Register<WriteEventResponse>("Quillmere.Backend.WriteEventResponse");
    registry.Register<ExecuteCloudScriptRequest>("Quillmere.Backend.ExecuteCloudScriptRequest");
    // LogStatement and ScriptExecutionError are parts of ExecuteCloudScriptResult and so come
    // ahead of it.
    registry.Register<LogStatement>("Quillmere.Backend.LogStatement");
    registry.Register<ScriptExecutionError>("Quillmere.Backend.ScriptExecutionError");
    registry.Register<ExecuteCloudScriptResult>("Quillmere.Backend.ExecuteCloudScriptResult");
}

// Chooses by the kind of the JSON value, not by its content. The text "ok" gives ok without
// quotes, the number 5 gives 5, and {"a":1} gives its JSON. The kind is lost on the way: the
// string "5" and the number 5 both end as 5, so a caller who must tell them apart has to look at
// functionResult.
std::optional<std::string> ExecuteCloudScriptResult::ResultText() const
{
    switch (functionResult.Kind())
    {
    // Null gives no text at all, which differs from an empty string: a function that returned ""
    // reaches the next case and yields a present, empty text.
    case engine::JsonKind::Null:
        return std::nullopt;
    case engine::JsonKind::String:
        // Builds an owned string, so the returned text does not depend on how long this record
        // lives. Dump would give the JSON form with quotes and escapes instead.
        return std::string(functionResult.View().AsString());
    default:
        // Numbers, booleans, arrays and objects end up here; a new JsonKind would too, without a
        // warning from the switch.
        return functionResult.Dump();
    }
}

// Collects the messages in list order and leaves level and data out. Messages "a" and "b" give
// "a\nb", and an empty list gives an empty string.
std::string ExecuteCloudScriptResult::JoinedLogs() const
{
    std::string joined;
    for (const LogStatement& statement : logs)
    {
        // The separator goes in front of a message once there is text before it, so the result has
        // no leading newline and none is added after the last message. The test looks at the text
        // so far, not at the position: empty messages at the start add nothing, while an empty one
        // between "a" and "b" leaves a blank line.
        if (!joined.empty())
            joined += '\n';
        joined += statement.message;
    }
    return joined;
}

} // namespace quillmere
