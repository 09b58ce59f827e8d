/*
 * Reads the start-up timings and registers the scenes of a start, each with a function that builds
 * its objects in code. Control passes along by scene name: the initial scene's script loads the
 * preloader scene, whose Preloader component is given the loading scene's name, and the
 * SplashLoader there is given the main scene's. The settings travel the same way, the fade time to
 * the splash cover's Fader and the shortest showing time to the SplashLoader. Registration has to
 * come before the first of these scenes is loaded.
 */
#include "shell/startup/startup_scenes.h"

#include "core/logging/smart_debug.h"
#include "engine/reflect/json.h"
#include "engine/reflect/registry.h"
#include "engine/reflect/type.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/startup/fader.h"
#include "shell/startup/preloader.h"
#include "shell/startup/splash_loader.h"
#include "shell/widgets/loading_spinner.h"
#include "text/widgets/label.h"
#include "text/widgets/part.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{
namespace
{
// The settings file's keys as read. Optionals tell a key left out from a key set to zero: without
// "splashSeconds" the default of 2 stays, while a written 0 is taken as 0.
struct StartupKeys
{
    std::optional<float> splashSeconds;
    std::optional<float> splashFadeSeconds;
    static void Describe(engine::Type<StartupKeys>& type)
    {
        type.Member("splashSeconds", &StartupKeys::splashSeconds)
            .Member("splashFadeSeconds", &StartupKeys::splashFadeSeconds);
    }
};

engine::Registry& KeyTypes()
{
    static engine::Registry types;
    // A function-local static runs its initialiser once, so the comma expression registers the
    // type on the first call only. It stands after `types` because it uses it.
    static bool registered = (types.Register<StartupKeys>("Quillmere.StartupKeys"), true);
    (void)registered;
    return types;
}

// The splash: the ground, the logo with the app's name, the background poster (transparent until it
// arrives), a spinner, and the cover that fades out to reveal them.
void BuildPreloader(const StartupSettings& settings)
{
    using namespace widgets;
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("Splash", 500);
    auto& ground = canvas.Owner().AddComponent<engine::UiImage>();
    ground.SetColour(theme.colours.ground);

    auto& poster = NewRect("BackgroundPoster", canvas);
    auto& posterImage = poster.Owner().AddComponent<engine::UiImage>();
    // White with no opacity: the picture's own colours are left untinted, and nothing shows until
    // the alpha is raised.
    posterImage.SetColour({1, 1, 1, 0});
    posterImage.SetPreserveAspect(false);

    auto& logo = NewRect("Logo", canvas);
    logo.SetAnchors({0, 0.5f}, {1, 0.5f});
    // The logo block spans the canvas's width and is 480 high around its middle. The mark takes
    // the top 240 and the name the bottom 160, which leaves a gap of 80 between them.
    logo.SetSizeDelta({0, 480});
    auto& logoGroup = logo.Owner().AddComponent<engine::CanvasGroup>();
    auto& mark = NewRect("Mark", logo);
    mark.SetAnchors({0.5f, 1}, {0.5f, 1});
    mark.SetPivot({0.5f, 1});
    mark.SetSizeDelta({240, 240});
    auto& markImage = mark.Owner().AddComponent<engine::UiImage>();
    markImage.SetSprite(theme.Rounded(72));
    // Sliced keeps the corners at their drawn size while the middle stretches to the mark's 240 by
    // 240.
    markImage.SetType(engine::UiImage::Type::Sliced);
    markImage.SetColour(theme.colours.accent);
    auto& initial = MakeLabel(mark, "Q",
                              {.size = 160,
                               .colour = theme.colours.onAccent,
                               .alignment = engine::Alignment::MiddleCentre,
                               .readingEdge = false});
    // The label fills the mark, so that its middle-centre alignment centres the letter on the mark
    // itself.
    static_cast<engine::RectTransform&>(initial.Owner().GetTransform()).Stretch();
    auto& name = NewRect("Name", logo);
    name.SetAnchors({0, 0}, {1, 0});
    name.SetPivot({0.5f, 0});
    name.SetSizeDelta({0, 160});
    auto& title = MakeLabel(name, "Quillmere",
                            {.size = theme.type.display,
                             .colour = theme.colours.text,
                             .alignment = engine::Alignment::MiddleCentre,
                             .readingEdge = false});
    static_cast<engine::RectTransform&>(title.Owner().GetTransform()).Stretch();

    auto& spinnerRoom = NewRect("Progress", canvas);
    spinnerRoom.SetAnchors({0.5f, 0}, {0.5f, 0});
    spinnerRoom.SetPivot({0.5f, 0});
    // Measured from the canvas's bottom edge, where both the anchors and the pivot sit: the
    // spinner's room starts 240 above it.
    spinnerRoom.SetAnchoredPosition({0, 240});
    spinnerRoom.SetSizeDelta({144, 144});
    LoadingSpinner::Create(spinnerRoom, 120);

    auto& cover = NewRect("Cover", canvas);
    auto& coverImage = cover.Owner().AddComponent<engine::UiImage>();
    // The cover has the ground's colour, so while it is opaque the splash looks like a plain,
    // empty ground.
    coverImage.SetColour(theme.colours.ground);
    auto& coverGroup = cover.Owner().AddComponent<engine::CanvasGroup>();
    auto& fader = cover.Owner().AddComponent<quillmere::Fader>();
    fader.canvasGroup = coverGroup;
    fader.duration = settings.splashFadeSeconds;

    // The Preloader sits on an object of its own outside the canvas and reaches the views through
    // the references set here. A new view that it has to drive must be handed over here too.
    auto& preloader = engine::GameObject::Create("Preloader").AddComponent<Preloader>();
    preloader.fader = fader;
    preloader.loadingScene = StartupScenes::Loading;
    preloader.backgroundPosterImage = posterImage;
    preloader.logoImageCanvasGroup = logoGroup;
}
} // namespace

std::optional<StartupSettings> StartupSettings::Read(std::string_view text, std::string_view fileName)
{
    auto keys = engine::Json::Read<StartupKeys>(KeyTypes(), text, fileName);
    if (!keys)
        return std::nullopt;
    StartupSettings settings;
    settings.splashSeconds = keys->splashSeconds.value_or(settings.splashSeconds);
    settings.splashFadeSeconds = keys->splashFadeSeconds.value_or(settings.splashFadeSeconds);
    // Checked after the defaults are filled in. Zero is allowed; a single negative time rejects
    // the whole file, so a fade of -1 beside a good "splashSeconds" still answers none.
    if (settings.splashSeconds < 0 || settings.splashFadeSeconds < 0)
    {
        SmartDebug::LogError(std::string("[StartupSettings.Read] ") + std::string(fileName) +
                             ": the splash times must not be negative.");
        return std::nullopt;
    }
    return settings;
}

void InitialSceneManager::Start()
{
    if (visualDebugger)
        engine::GameObject::Destroy(*visualDebugger);
    SmartDebug::Log("[InitialSceneManager.Start] Tracking consent is not asked on this platform.");
    StartRoutine(LoadPreloader());
}

engine::Routine InitialSceneManager::LoadPreloader()
{
    SmartDebug::Log("[InitialSceneManager.Start] Loading in preloader scene.");
    // The load is started but not waited for: Single mode replaces the scene this component lives
    // in, so nothing that must still run belongs after it.
    engine::SceneManager::LoadSceneAsync(preloaderSceneName, engine::LoadSceneMode::Single);
    co_await engine::NextFrame{};
}

void InitialLoader::Start()
{
    StartRoutine(LoadPreloader());
}

engine::Routine InitialLoader::LoadPreloader()
{
    auto operation = engine::SceneManager::LoadSceneAsync(preloaderScene, engine::LoadSceneMode::Additive);
    // Additive mode leaves this scene in place, so the routine can wait for the load. The lambda
    // holds its own copy of the operation, which it polls until the scene is in.
    co_await engine::WaitUntil{[operation] { return operation->IsDone(); }};
}

void RegisterStartupScenes(const StartupSettings& settings, std::function<void(engine::Scene&)> buildMain)
{
    // The builders run when their scenes load, after this call has returned, so those that need
    // the settings capture them by copy and not through the reference parameter.
    engine::SceneManager::Register(
        StartupScenes::Initial,
        [](engine::Scene&)
        {
            auto& manager =
                engine::GameObject::Create("InitialSceneManager").AddComponent<InitialSceneManager>();
            manager.preloaderSceneName = StartupScenes::Preloader;
        });
    engine::SceneManager::Register(StartupScenes::Preloader,
                                   [settings](engine::Scene&) { BuildPreloader(settings); });
    engine::SceneManager::Register(
        StartupScenes::Loading,
        [settings](engine::Scene&)
        {
            auto& splash = engine::GameObject::Create("SplashLoader").AddComponent<SplashLoader>();
            splash.mainSceneName = StartupScenes::Main;
            splash.minScreenDuration = settings.splashSeconds;
        });
    engine::SceneManager::Register(StartupScenes::Main, std::move(buildMain));
}

} // namespace quillmere
