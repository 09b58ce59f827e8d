#include "shell/startup/main_scene.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "shell/navigation/modal_manager.h"
#include "shell/navigation/page_manager.h"
#include "shell/startup/first_screens.h"
#include "shell/widgets/drag_passthrough.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"
#include "text/widgets/part.h"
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
    canvas.Owner().AddComponent<HomeScreen>().SetEnabled(false);
    canvas.Owner().AddComponent<DragThresholdDPI>();

    auto& pages = PageManager::Create(canvas, {.initialPage = "homepage", .mainPageTag = "homepage"});
    pages.Declare("homepage",
                  [&theme](engine::RectTransform& view, Page&)
                  {
                      view.Owner().AddComponent<engine::UiImage>().SetColour(theme.colours.ground);
                      auto& header = NewRect("Header", view);
                      header.SetAnchors({0, 1}, {1, 1});
                      header.SetPivot({0.5f, 1});
                      header.SetSizeDelta({-2 * Theme::ScreenMargin, 240});
                      header.SetAnchoredPosition({0, -Theme::Grid * 4});
                      MakeLabel(
                          header, "Quillmere",
                          {.size = theme.type.title, .colour = theme.colours.text, .readingEdge = true});
                  });
    ModalManager::Create(canvas);
}

} // namespace quillmere
