/*
 * Defines the plain data handed to and received from the backend, with small records nested inside
 * the requests and results that share them. The member types carry meaning: std::optional keeps
 * "not given" apart from an empty or zero value, while a plain member has no such state and shows
 * its default until it is set. Check an optional before reading through it, and choose between the
 * two forms with care when adding a field, since the choice affects what a request contains. Apart
 * from the two text helpers of ExecuteCloudScriptResult, the structs have no behaviour beyond
 * describing themselves.
 */
#pragma once

#include "engine/reflect/json_value.h"
#include "engine/reflect/ordered_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
// Declarations are enough here because both appear just as references in signatures. A source file
// that defines a Describe needs the full engine/reflect/type.h.
class Registry;
template <class T>
class Type;
} // namespace engine

// The records of the backend's calls. Each is a registered type whose members carry the wire's field
// names (see RegisterBackendTypes); absent optional members are left out of a request.
namespace quillmere
{

void RegisterBackendTypes(engine::Registry& registry);

// ---- shared records

struct EmptyResult
{
    static void Describe(engine::Type<EmptyResult>& type);
};

struct UserDataRecord
{
    std::string value;
    // Kept as text; nothing in the record turns it into a time.
    std::optional<std::string> lastUpdated;
    std::optional<std::string> permission;
    static void Describe(engine::Type<UserDataRecord>& type);
};
using UserDataRecords = engine::OrderedMap<UserDataRecord>;

// Private comes first and so has the value 0, which makes a value-initialised UserDataPermission{}
// private, not public.
enum class UserDataPermission
{
    Private,
    Public
};

struct StatisticModel
{
    std::string name;
    int value = 0;
    int version = 0;
    static void Describe(engine::Type<StatisticModel>& type);
};

struct StatisticValue
{
    std::string statisticName;
    int value = 0;
    // Unsigned here but a plain int in StatisticModel. Comparing the two directly converts the
    // signed side: with 32-bit int, -1 becomes 4294967295.
    std::uint32_t version = 0;
    static void Describe(engine::Type<StatisticValue>& type);
};

struct ContactEmailInfoModel
{
    std::optional<std::string> emailAddress;
    std::optional<std::string> name;
    static void Describe(engine::Type<ContactEmailInfoModel>& type);
};

struct LocationModel
{
    std::optional<std::string> countryCode;
    std::optional<std::string> city;
    static void Describe(engine::Type<LocationModel>& type);
};

// Each member is optional, so a default-made profile says nothing about the player; callers must
// be ready for a profile with no display name or lists.
struct PlayerProfileModel
{
    std::optional<std::string> playerId;
    std::optional<std::string> titleId;
    std::optional<std::string> displayName;
    std::optional<std::string> avatarUrl;
    std::optional<std::string> created;
    // An absent list and an empty one are different states. Test the optional first, as iterating
    // over *statistics when it is absent is undefined behaviour.
    std::optional<std::vector<StatisticModel>> statistics;
    std::optional<std::vector<ContactEmailInfoModel>> contactEmailAddresses;
    std::optional<std::vector<LocationModel>> locations;
    static void Describe(engine::Type<PlayerProfileModel>& type);
};

// What a profile read asks for; every flag not set is false.
struct PlayerProfileViewConstraints
{
    bool showAvatarUrl = false;
    bool showStatistics = false;
    bool showContactEmailAddresses = false;
    bool showLocations = false;
    bool showCreated = false;
    bool showDisplayName = false;
    static void Describe(engine::Type<PlayerProfileViewConstraints>& type);
};

struct ItemInstance
{
    std::string itemId;
    std::string itemInstanceId;
    std::optional<std::string> catalogVersion;
    // Absent is not the same as 0 uses left; value_or(0) would merge the two.
    std::optional<int> remainingUses;
    std::optional<std::string> unitCurrency;
    // Separate from unitCurrency, so a price can be present without its currency; check both
    // before showing an amount.
    std::optional<int> unitPrice;
    static void Describe(engine::Type<ItemInstance>& type);
};

// ---- logins

struct GetPlayerCombinedInfoRequestParams
{
    // The flags start as false, so a default-made object asks for none of these parts and the
    // caller turns on what it needs.
    bool getPlayerProfile = false;
    bool getUserData = false;
    bool getUserInventory = false;
    bool getUserReadOnlyData = false;
    bool getUserVirtualCurrency = false;
    // Absent differs from a present object whose flags are all false: the first is left out of the
    // request, the second is not.
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    static void Describe(engine::Type<GetPlayerCombinedInfoRequestParams>& type);
};

struct GetPlayerCombinedInfoResultPayload
{
    std::optional<PlayerProfileModel> playerProfile;
    // Unlike playerProfile, this and the containers below are not optional, so an empty one cannot
    // show whether the field was sent.
    UserDataRecords userData;
    UserDataRecords userReadOnlyData;
    std::vector<ItemInstance> userInventory;
    engine::OrderedMap<int> userVirtualCurrency;
    static void Describe(engine::Type<GetPlayerCombinedInfoResultPayload>& type);
};

struct EntityKey
{
    std::string id;
    std::string type;
    static void Describe(engine::Type<EntityKey>& type);
};

struct EntityTokenResponse
{
    std::optional<EntityKey> entity;
    // Kept in memory only; never logged.
    std::string entityToken;
    std::optional<std::string> tokenExpiration;
    static void Describe(engine::Type<EntityTokenResponse>& type);
};

// The client sets TitleId itself.
struct LoginWithAndroidDeviceIdRequest
{
    std::string titleId;
    std::string androidDeviceId;
    // Three states: absent, false and true. Testing the optional by itself asks whether it was
    // given, not whether it is true; if (createAccount) passes for a given false.
    std::optional<bool> createAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters;
    static void Describe(engine::Type<LoginWithAndroidDeviceIdRequest>& type);
};

struct LoginWithFacebookRequest
{
    std::string titleId;
    std::string accessToken;
    std::optional<bool> createAccount;
    std::optional<GetPlayerCombinedInfoRequestParams> infoRequestParameters;
    static void Describe(engine::Type<LoginWithFacebookRequest>& type);
};

struct LoginResult
{
    // Held by the client, which sends it with every later call; never logged.
    std::string sessionTicket;
    std::string playFabId;
    bool newlyCreated = false;
    // Reaching the profile takes two checks, this optional first and then playerProfile inside it.
    std::optional<GetPlayerCombinedInfoResultPayload> infoResultPayload;
    // The whole token record, not the text; the token itself is entityToken->entityToken.
    std::optional<EntityTokenResponse> entityToken;
    std::optional<std::string> lastLoginTime;
    static void Describe(engine::Type<LoginResult>& type);
};

struct LinkFacebookAccountRequest
{
    std::string accessToken;
    std::optional<bool> forceLink;
    static void Describe(engine::Type<LinkFacebookAccountRequest>& type);
};

struct UnlinkAndroidDeviceIdRequest
{
    // Optional here, though the login request holds the same id as a plain text.
    std::optional<std::string> androidDeviceId;
    static void Describe(engine::Type<UnlinkAndroidDeviceIdRequest>& type);
};

// ---- profile

struct GetPlayerProfileRequest
{
    // Leave it absent, not set to "", when no player is to be named; an empty text still counts as
    // given.
    std::optional<std::string> playFabId;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    static void Describe(engine::Type<GetPlayerProfileRequest>& type);
};

struct GetPlayerProfileResult
{
    std::optional<PlayerProfileModel> playerProfile;
    static void Describe(engine::Type<GetPlayerProfileResult>& type);
};

struct UpdateAvatarUrlRequest
{
    std::string imageUrl;
    static void Describe(engine::Type<UpdateAvatarUrlRequest>& type);
};

struct UpdateUserTitleDisplayNameRequest
{
    std::string displayName;
    static void Describe(engine::Type<UpdateUserTitleDisplayNameRequest>& type);
};

struct UpdateUserTitleDisplayNameResult
{
    std::optional<std::string> displayName;
    static void Describe(engine::Type<UpdateUserTitleDisplayNameResult>& type);
};

struct AddOrUpdateContactEmailRequest
{
    std::string emailAddress;
    static void Describe(engine::Type<AddOrUpdateContactEmailRequest>& type);
};

// ---- user data

// For user data and read-only data alike.
struct GetUserDataRequest
{
    // An absent list and a present empty one are distinct; the first keeps Keys out of the
    // request.
    std::optional<std::vector<std::string>> keys;
    std::optional<std::string> playFabId;
    static void Describe(engine::Type<GetUserDataRequest>& type);
};

struct GetUserDataResult
{
    UserDataRecords data;
    // Starts at 0, so 0 alone doesn't prove that a version was received.
    std::uint32_t dataVersion = 0;
    static void Describe(engine::Type<GetUserDataResult>& type);
};

struct UpdateUserDataRequest
{
    // Independent of keysToRemove: a request can set keys, remove keys or do both, and the unused
    // member stays absent.
    std::optional<engine::OrderedMap<std::string>> data;
    std::optional<std::vector<std::string>> keysToRemove;
    std::optional<UserDataPermission> permission;
    static void Describe(engine::Type<UpdateUserDataRequest>& type);
};

struct UpdateUserDataResult
{
    std::uint32_t dataVersion = 0;
    static void Describe(engine::Type<UpdateUserDataResult>& type);
};

// ---- inventory and virtual currency

struct GetUserInventoryRequest
{
    static void Describe(engine::Type<GetUserInventoryRequest>& type);
};

struct GetUserInventoryResult
{
    std::vector<ItemInstance> inventory;
    engine::OrderedMap<int> virtualCurrency;
    static void Describe(engine::Type<GetUserInventoryResult>& type);
};

struct PurchaseItemRequest
{
    std::string itemId;
    // Has no absent state and starts at 0, so the caller must set it together with
    // virtualCurrency.
    int price = 0;
    std::string virtualCurrency;
    std::optional<std::string> catalogVersion;
    static void Describe(engine::Type<PurchaseItemRequest>& type);
};

struct PurchaseItemResult
{
    std::vector<ItemInstance> items;
    static void Describe(engine::Type<PurchaseItemResult>& type);
};

struct ConsumeItemRequest
{
    std::string itemInstanceId;
    // Starts at 1, unlike the other counters here, so a request with just the instance id consumes
    // one use.
    int consumeCount = 1;
    static void Describe(engine::Type<ConsumeItemRequest>& type);
};

struct ConsumeItemResult
{
    std::optional<std::string> itemInstanceId;
    // A plain count, whereas remainingUses in ItemInstance is optional; copying it there turns a
    // default 0 into a given 0.
    int remainingUses = 0;
    static void Describe(engine::Type<ConsumeItemResult>& type);
};

// ---- statistics and leaderboards

struct GetPlayerStatisticsRequest
{
    std::optional<std::vector<std::string>> statisticNames;
    static void Describe(engine::Type<GetPlayerStatisticsRequest>& type);
};

struct GetPlayerStatisticsResult
{
    std::vector<StatisticValue> statistics;
    static void Describe(engine::Type<GetPlayerStatisticsResult>& type);
};

// For the four leaderboard calls; the calls around the player ignore StartPosition.
struct LeaderboardRequest
{
    std::string statisticName;
    int startPosition = 0;
    // Absent leaves the limit out of the request; a given 0 would be sent as a limit.
    std::optional<int> maxResultsCount;
    std::optional<PlayerProfileViewConstraints> profileConstraints;
    static void Describe(engine::Type<LeaderboardRequest>& type);
};

struct PlayerLeaderboardEntry
{
    std::string playFabId;
    std::optional<std::string> displayName;
    int position = 0;
    int statValue = 0;
    // Its own displayName is separate from the entry's, so the two have to be read and checked
    // apart.
    std::optional<PlayerProfileModel> profile;
    static void Describe(engine::Type<PlayerLeaderboardEntry>& type);
};

struct LeaderboardResult
{
    std::vector<PlayerLeaderboardEntry> leaderboard;
    static void Describe(engine::Type<LeaderboardResult>& type);
};

// ---- player events

struct WriteClientPlayerEventRequest
{
    std::string eventName;
    // Texts, integers and floats by parameter name; absent for the name-only form.
    std::optional<engine::OrderedMap<engine::JsonValue>> body;
    static void Describe(engine::Type<WriteClientPlayerEventRequest>& type);
};

struct WriteEventResponse
{
    std::optional<std::string> eventId;
    static void Describe(engine::Type<WriteEventResponse>& type);
};

// ---- functions

struct ExecuteCloudScriptRequest
{
    std::string functionName;
    // Nothing can be said in two ways: an absent optional leaves the field out, while a present
    // JSON null is a value.
    std::optional<engine::JsonValue> functionParameter;
    std::optional<int> specificRevision;
    std::optional<std::string> revisionSelection;
    std::optional<bool> generatePlayStreamEvent;
    static void Describe(engine::Type<ExecuteCloudScriptRequest>& type);
};

struct LogStatement
{
    std::optional<std::string> level;
    // Plain, unlike level and data, so JoinedLogs can append it without a check.
    std::string message;
    std::optional<engine::JsonValue> data;
    static void Describe(engine::Type<LogStatement>& type);
};

struct ScriptExecutionError
{
    std::string error;
    std::optional<std::string> message;
    std::optional<std::string> stackTrace;
    static void Describe(engine::Type<ScriptExecutionError>& type);
};

struct ExecuteCloudScriptResult
{
    std::string functionName;
    int revision = 0;
    // Any JSON value; null when the function gave none.
    engine::JsonValue functionResult;
    std::vector<LogStatement> logs;
    // Held apart from functionResult. A null result does not by itself show a failure, so look
    // here as well before using ResultText.
    std::optional<ScriptExecutionError> error;
    double executionTimeSeconds = 0;
    static void Describe(engine::Type<ExecuteCloudScriptResult>& type);

    // The result as text: a string stands for its text, any other value for its JSON; none when null.
    std::optional<std::string> ResultText() const;
    // The Message of every log statement joined by "\n".
    std::string JoinedLogs() const;
};

} // namespace quillmere
