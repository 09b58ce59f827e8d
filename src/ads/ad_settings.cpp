/*
 * Turns settings text into AdSettings by reflection: AdKeys ties each JSON name to a member, a
 * private registry makes that type known to the reader, and Read copies the result out.
 */
#include "ads/ad_settings.h"

#include "engine/reflect/json.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type.h"

namespace quillmere
{
namespace
{
struct AdKeys
{
    std::optional<std::string> adMediationAppKey;
    std::optional<std::string> rewardedAdUnitId;

    static void Describe(engine::Type<AdKeys>& type)
    {
        type.Member("adMediationAppKey", &AdKeys::adMediationAppKey)
            .Member("rewardedAdUnitId", &AdKeys::rewardedAdUnitId);
    }
};

engine::Registry& AdKeyTypes()
{
    static engine::Registry types;
    // The comma expression registers the type and yields true. As the initialiser of a static it
    // runs once, on the first call, so later calls do not register the type again.
    static bool registered = (types.Register<AdKeys>("Quillmere.Ads.AdKeys"), true);
    (void)registered;
    return types;
}
} // namespace

std::optional<AdSettings> AdSettings::Read(std::string_view text, const std::string& fileName)
{
    auto keys = engine::Json::Read<AdKeys>(AdKeyTypes(), text, fileName);
    if (!keys)
        return std::nullopt;
    return AdSettings{keys->adMediationAppKey.value_or(""), keys->rewardedAdUnitId.value_or("")};
}

} // namespace quillmere
