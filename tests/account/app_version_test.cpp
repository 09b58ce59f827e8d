#include "account/version/save_app_version.h"
#include "account_fixture.h"

namespace account_tests
{
namespace
{

class AppVersionTest : public AccountTest
{
protected:
    // The record the backend holds, as "value/permission"; empty when there is none.
    std::string Record()
    {
        std::string record;
        bool done = false;
        Observer().GetUserData(
            {},
            [&](const GetUserDataResult& result)
            {
                if (const auto* found = result.data.Find("app_version"))
                    record = found->value + "/" + found->permission.value_or("");
                done = true;
            },
            [&](const BackendError&) { done = true; });
        RunUntil([&] { return done; });
        return record;
    }
};

TEST_F(AppVersionTest, TheVersionIsWrittenPubliclyOnceLoggedInAndNotAtAllAfterAnOfflineStart)
{
    for (bool offline : {false, true})
    {
        SCOPED_TRACE(offline);
        system->appVersion = offline ? "2.0.0" : "1.4.2";
        // The component starts with the app, before the start-up has decided whether it is offline.
        startup.tested = false;
        StartAccount();
        engine::GameObject::Create("Version").AddComponent<SaveAppVerOnPlayfab>();
        RunFrames(2);
        if (offline)
            InternetConnection::SetOffline();
        startup.tested = true;
        WaitInitialised();
        RunFrames(2);
        InternetConnection::Reset();
        RunSeconds(3);
        EXPECT_EQ(Record(), "1.4.2/Public");
        Restart();
    }
}

} // namespace
} // namespace account_tests
