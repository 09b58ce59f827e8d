/*
 * Runs the local platform's system, Firebase and social login services against the fixture's data
 * folder, then checks their answers, the files they leave there and the lines they log. Platforms
 * are built through Make, and a second one on the same folder plays the part of a later run,
 * because what must persist has to come back from the files. Work that ends later, such as the
 * opener script or a login, is waited for by running until a condition holds.
 */
#include "engine/base/main_thread.h"
#include "engine/runtime/engine.h"
#include "platform/local/local_firebase.h"
#include "platform/local/local_platform.h"
#include "platform/local/local_system_services.h"
#include "platform_fixture.h"
#include "support/log_watch.h"

namespace platform_tests
{
namespace
{
using namespace quillmere;

class SystemServicesTest : public PlatformTest
{
protected:
    // An opener that records its arguments, one a line after their count.
    std::string RecordingOpener()
    {
        auto script = dataFolder_ / "opener.sh";
        // The count goes first, so a single argument u gives "1\nu\n", while an address split in
        // two would start with "2". Output is appended beside the script, so a second launch would
        // show up as extra lines.
        Write("opener.sh",
              "#!/bin/sh\nout=\"$(dirname \"$0\")/argv.txt\"\nprintf '%s\\n' \"$#\" >> \"$out\"\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
        // A newly written file isn't executable, and the script has to be started as a program.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }

    LocalPlatform Make(std::optional<std::string> opener = std::nullopt)
    {
        LocalPlatformOptions options;
        options.dataFolder = dataFolder_;
        options.appVersion = "1.4.0";
        options.urlOpener = std::move(opener);
        return MakeLocalPlatform(options);
    }
};

TEST_F(SystemServicesTest, OpensOnlyWebAddressesAndPassesThemAsOneArgument)
{
    auto platform = Make(RecordingOpener());
    // Wrong schemes, an empty string, a space in the host, a line break with a command after it,
    // and a bare path.
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "mailto:robin@example.com", "",
                                "https://exa mple.com/", "https://example.com/\n;touch pwned", "/etc/passwd"})
        platform.system->OpenUrl(refused);
    EXPECT_TRUE(platform.system->OpenedUrls().empty());
    EXPECT_TRUE(testing_support::Logged("Refused file:///etc/passwd"));

    // Full of characters that a shell acts on. ${IFS} would expand to a blank there, so the
    // address needs no literal space, and a shell that ran it would create a file named pwned.
    const std::string url =
        "https://example.com/a;touch${IFS}pwned&b=$(touch${IFS}pwned)|c'd\"e`id`?code=123456";
    platform.system->OpenUrl(url);
    ASSERT_EQ(platform.system->OpenedUrls(), std::vector<std::string>{url});
    auto argv = dataFolder_ / "argv.txt";
    // The file appears with its first line, before the argument is written, so its existence alone
    // isn't enough.
    RunUntil([&] { return engine::PendingWork::Count() == 0 && std::filesystem::exists(argv); }, 6000);
    EXPECT_EQ(Read(argv), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder_ / "pwned"));
    EXPECT_FALSE(testing_support::Logged("123456")) << "a query may carry a code";

    // Without a desktop the address is only recorded.
    auto headless = Make();
    headless.system->OpenUrl("https://example.com/help");
    EXPECT_EQ(headless.system->OpenedUrls().size(), 1u);
}

TEST_F(SystemServicesTest, DeviceAndAppFacts)
{
    auto platform = Make();
    auto& system = *platform.system;
    // The form is a lowercase UUID: 32 hex digits and 4 hyphens. Index 14 follows 8+1+4+1
    // characters and holds the version, where 4 means random.
    auto id = system.DeviceUniqueId();
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(id[14], '4') << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos) << id;
    EXPECT_EQ(Make().system->DeviceUniqueId(), id) << "kept in the data folder";
    // Overwriting the file must lose the old id, which shows that it is read from there and not
    // worked out from the machine.
    Write("device-id", "garbage");
    EXPECT_NE(Make().system->DeviceUniqueId(), id);

    EXPECT_EQ(system.AppVersion(), "1.4.0");
    EXPECT_EQ(system.NetworkReachability(), Reachability::ViaLocalAreaNetwork);
    system.SetOffline(true);
    EXPECT_EQ(system.NetworkReachability(), Reachability::NotReachable);
    auto temporary = std::filesystem::path(system.TemporaryCachePath());
    EXPECT_EQ(temporary.parent_path(), dataFolder_);
    EXPECT_TRUE(std::filesystem::is_directory(temporary));

    system.SetClipboardText("player-42");
    EXPECT_EQ(system.ClipboardText(), "player-42");

    system.MoveToBackground();
    EXPECT_EQ(system.TimesMovedToBackground(), 1);
    EXPECT_TRUE(Engine().Paused());
    // This only records a request, so the test goes on running and can check it.
    system.Quit();
    EXPECT_TRUE(Engine().QuitRequested());
}

TEST_F(SystemServicesTest, NoTokenReachesAnyFileOrLog)
{
    // Holds the push token, then the login token. A failed push request adds an empty string,
    // which the length check below catches.
    std::vector<std::string> tokens;
    {
        auto platform = Make();
        auto& firebase = *platform.firebase;
        std::string received;
        auto subscription = firebase.PushTokenReceived.Subscribe([&](const std::string& t) { received = t; });
        firebase.RequestPushToken([&](bool succeeded, const std::string& token)
                                  { tokens.push_back(succeeded ? token : ""); });
        bool initialised = false;
        platform.socialLogin->Initialise([&] { initialised = true; });
        RunUntil([&] { return initialised && !received.empty(); }, 5);
        EXPECT_EQ(received, tokens.at(0));
        sheets_.QueueAnswer(true);
        bool loggedIn = false;
        platform.socialLogin->LogIn({"email"}, [&](const SocialLoginResult& r) { loggedIn = !r.cancelled; });
        RunUntil([&] { return loggedIn; }, 5);
        tokens.push_back(platform.socialLogin->CurrentAccessToken().token);
        // An event, a crash log line and the device id give the folder and the log more places
        // where a token could turn up.
        firebase.LogEvent("login", {{"method", "social"}});
        firebase.CrashLog("[Login] done");
        platform.system->DeviceUniqueId();
    }
    // The push token is the same in the next run.
    auto next = Make();
    std::string again;
    next.firebase->RequestPushToken([&](bool, const std::string& token) { again = token; });
    RunFrames(2);
    EXPECT_EQ(again, tokens.at(0));

    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].size(), 64u);
    EXPECT_NE(tokens[0], tokens[1]);
    for (auto& entry : std::filesystem::recursive_directory_iterator(dataFolder_))
        if (entry.is_regular_file())
            for (auto& token : tokens)
                EXPECT_EQ(Read(entry.path()).find(token), std::string::npos) << entry.path();
    for (auto& line : testing_support::LoggedLines())
        for (auto& token : tokens)
            EXPECT_EQ(line.find(token), std::string::npos) << line;
}

} // namespace
} // namespace platform_tests
