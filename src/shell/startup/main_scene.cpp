#include "shell/startup/main_scene.h"

#include "ads/house/popup_ad_modal.h"
#include "ads/video/video_ads_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/homepage/homepage_screens.h"
#include "shell/homepage/poster_loader_posters.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/widgets/drag_passthrough.h"
#include "text/widgets/sheet.h"
#include "text/widgets/theme.h"

namespace quillmere
{

void BuildMainScene(engine::Scene&)
{
    using namespace widgets;
    const Theme& theme = CurrentTheme();
    auto& canvas = MakeCanvas("MainCanvas", 0);
    canvas.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
    // The screen the scene switch reveals: hidden (and its controller off) until then.
    auto& group = canvas.Owner().AddComponent<engine::CanvasGroup>();
    group.SetAlpha(0);

    auto& homepage = AddHomepageController(canvas);
    canvas.Owner().AddComponent<DragThresholdDPI>();

    auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
    DeclareHomepage(homepage, pages, PosterLoaderPosters::Shared());
    auto& modals = ModalManager::Create(canvas);
    DeclareSearch(modals, PosterLoaderPosters::Shared());
    modals.Declare(PopupAdModal::Tag, [](engine::RectTransform& view, Modal& modal)
                   { modal.SensitiveComponents.push_back(PopupAdModal::Build(view)); });
    modals.Declare(VideoAdsManager::Tag,
                   [](engine::RectTransform& view, Modal&) { VideoAdsManager::Build(view); });
}

} // namespace quillmere
