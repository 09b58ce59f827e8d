// Dynamic links and push messages from hostile text, through the app's own path: the local platform takes
// them from the command line and its start-up turns them into deep links, referral codes or a web address
// to open. Never a crash; a deep link names a target (and for "content" a story) with no "/" in it, and
// only a web address is opened. The first byte picks a link (even) or a push message (odd).
#include "core/app/app_manager.h"
#include "core/config/address.h"
#include "core/firebase/firebase_initialiser.h"
#include "core/ports/referral_inbox.h"
#include "core/settings/settings.h"
#include "engine/base/port.h"
#include "engine/io/preference_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "harness.h"
#include "platform/local/local_firebase.h"
#include "platform/local/local_platform.h"
#include "platform/local/local_system_services.h"
#include "platform/platform.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
struct Referrals final : quillmere::ReferralInbox
{
    std::string last;
    void ReferralLinkReceived(const std::string& code) override { last = code; }
};

struct World
{
    engine::Engine engine{engine::EngineOptions{.virtualClock = true}};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-links-" + std::to_string(getpid()));
    quillmere::LocalPlatform local;
    Referrals referrals;
    quillmere::AppManager* app = nullptr;

    World()
    {
        // Nothing is handed to a desktop: an opened address is only recorded.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::filesystem::create_directories(folder);
        engine::PreferenceStore::Open(folder);
        local = quillmere::MakeLocalPlatform({.dataFolder = folder, .appVersion = "fuzz"});
        quillmere::Platform::Install(local.Services());
        auto& settings = engine::GameObject::Create("Settings").AddComponent<quillmere::Settings>();
        auto values = settings.Values();
        values.referralLinkHost = "invite.example";
        values.deepLinkHost = "open.example";
        settings.Apply(values);
        engine::Port<quillmere::ReferralInbox>::Connect(&referrals);
        app = &engine::GameObject::Create("App").AddComponent<quillmere::AppManager>();
        app->SetAppIsLoaded(true);
        engine::GameObject::Create("Firebase").AddComponent<quillmere::FirebaseInitialiser>();
        for (int frame = 0; frame < 100 && !quillmere::FirebaseInitialiser::IsInitialised(); ++frame)
            engine.Frame();
        if (!quillmere::FirebaseInitialiser::IsInitialised())
            __builtin_trap();
    }
};

bool HasSlash(const std::optional<std::string>& text)
{
    return text && text->find('/') != std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::SilenceLog();
    static World world;
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0)
    {
        // The parts of an address that reads are the parts of its written form.
        if (auto address = quillmere::Address::Parse(text))
        {
            auto again = quillmere::Address::Parse(address->Text());
            if (!again || again->host != address->host)
                __builtin_trap();
        }
        world.local.firebase->InjectDynamicLink(text);
    }
    else
        world.local.firebase->InjectPushMessage(text);
    auto& system = static_cast<quillmere::LocalSystemServices&>(quillmere::Platform::System());
    const std::size_t opened = system.OpenedUrls().size();
    for (int frame = 0; frame < 3; ++frame)
        world.engine.Frame();
    if (world.app->IsDeepLinked())
    {
        // A link's path segments come without their slashes; a push message names its target as it likes.
        if (data[0] % 2 == 0 &&
            (HasSlash(world.app->DeepLinkTarget()) || HasSlash(world.app->DeepLinkSecondaryTarget())))
            __builtin_trap();
        world.app->ConsumeDeepLink();
    }
    for (std::size_t i = opened; i < system.OpenedUrls().size(); ++i)
    {
        auto address = quillmere::Address::Parse(system.OpenedUrls()[i]);
        if (!address || (address->scheme != "http" && address->scheme != "https"))
            __builtin_trap();
    }
    return 0;
}
