/*
 * Builds a demonstration screen: coloured poster pages at the top, a card from the widget kit
 * below them, then a toggle beside a slider, and a scrolling shelf at the bottom. Registration
 * only stores Build under the scene's name, and the scene manager runs it for that scene. Node and
 * Place create the rectangles and Panel gives them a tinted image. One rounded sprite, made in
 * Build, is shared by the posters, the controls and the shelf.
 */
#include "app/scratch_scene.h"

#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "text/widgets/badge.h"
#include "text/widgets/button.h"
#include "text/widgets/card.h"
#include "text/widgets/label.h"
#include "text/widgets/layout.h"

#include <cmath>
#include <memory>
#include <string>

namespace quillmere
{
namespace
{
using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;

const glm::vec4 Ink{0.05f, 0.07f, 0.14f, 1};
const glm::vec4 Paper{0.96f, 0.92f, 0.84f, 1};
const glm::vec4 Coral{0.98f, 0.45f, 0.38f, 1};
const glm::vec4 Teal{0.16f, 0.70f, 0.68f, 1};

// A white rounded rectangle to tint and 9-slice: the corners keep their radius at any size.
std::shared_ptr<const engine::Sprite> RoundedSprite(int radius)
{
    // Two corners plus a middle of two pixels for the slicing to stretch: radius 32 gives a side
    // of 66, and the borders of 32 set below leave 2.
    int side = radius * 2 + 2;
    engine::Image image = engine::Image::Filled(side, side, {255, 255, 255, 0});
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            // The nearest point to the pixel's centre within the inner square that runs from
            // radius to side - radius. Only near a corner do both coordinates differ from the
            // pixel's own, which is what rounds the corners and keeps the sides straight.
            float cx = std::clamp(x + 0.5f, float(radius), float(side - radius));
            float cy = std::clamp(y + 0.5f, float(radius), float(side - radius));
            float distance = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Fades the edge over one pixel. With radius 32, a distance of 31.5 gives full
            // coverage, 32 gives half and 32.5 gives none.
            float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(coverage * 255)});
        }
    auto sprite =
        std::make_shared<engine::Sprite>(engine::Sprite::FromTexture(engine::Texture::FromImage(image)));
    sprite->border = {float(radius), float(radius), float(radius), float(radius)};
    return sprite;
}

RectTransform& Node(const std::string& name, RectTransform& parent)
{
    // The object must be created with a RectTransform, or the cast of its transform below would be
    // invalid.
    auto& object = GameObject::CreateWith<RectTransform>(name, &parent.Owner());
    return static_cast<RectTransform&>(object.GetTransform());
}

// A child placed by its anchor point in the parent (y up), with a size.
RectTransform& Place(const std::string& name, RectTransform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size)
{
    auto& rect = Node(name, parent);
    rect.SetAnchors(anchor, anchor);
    // Sharing one point between pivot and anchor makes the position an inset from that edge:
    // anchor {0.5, 1} with position {0, -72} puts the top edge 72 units below the parent's top.
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

UiImage& Panel(RectTransform& rect, const std::shared_ptr<const engine::Sprite>& rounded, glm::vec4 colour)
{
    auto& image = rect.Owner().AddComponent<UiImage>();
    image.SetSprite(rounded);
    image.SetType(UiImage::Type::Sliced);
    image.SetColour(colour);
    return image;
}

void BuildControls(RectTransform& card, const std::shared_ptr<const engine::Sprite>& rounded)
{
    auto& toggleRect = Place("Toggle", card, {0, 0.5f}, {72, 0}, {168, 120});
    auto& track = Panel(toggleRect, rounded, {0.8f, 0.76f, 0.7f, 1});
    auto& toggle = toggleRect.Owner().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&track);
    // The knob is 96 high in a track of 120, which leaves 12 above and below; the offset of -12
    // leaves the same gap at the right end.
    auto& knob = Place("Knob", toggleRect, {1, 0.5f}, {-12, 0}, {96, 96});
    toggle.SetMark(&Panel(knob, rounded, Teal));
    toggle.SetIsOn(true);

    // The fill and the handle are placed by the slider within their areas: a thin track, the full height.
    auto& sliderRect = Place("Slider", card, {1, 0.5f}, {-72, 0}, {560, 96});
    auto& fillArea = Node("FillArea", sliderRect);
    fillArea.SetAnchors({0, 0.5f}, {1, 0.5f});
    fillArea.SetSizeDelta({0, 24});
    // Radius 12 is half the track's height of 24, so its ends become half circles; the shared
    // sprite's corners of 32 would not fit.
    auto pill = RoundedSprite(12);
    Panel(fillArea, pill, {0.8f, 0.76f, 0.7f, 1});
    auto& fill = Node("Fill", fillArea);
    fill.SetSizeDelta({0, 0});
    Panel(fill, pill, Teal);
    auto& handleArea = Node("HandleArea", sliderRect);
    handleArea.SetAnchors({0, 0}, {1, 1});
    // Narrower than the slider by one handle width. Of 560 units the area spans 48 to 512, so a
    // handle of 96 centred on either end stays within the slider.
    handleArea.SetSizeDelta({-96, 0});
    auto& handle = Node("Handle", handleArea);
    handle.SetSizeDelta({96, 0});
    Panel(handle, rounded, Coral);
    auto& slider = sliderRect.Owner().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    slider.SetValue(0.5f);
}

void BuildPosters(RectTransform& canvas, const std::shared_ptr<const engine::Sprite>& rounded)
{
    auto& view = Place("Posters", canvas, {0.5f, 1}, {0, -72}, {936, 480});
    // The mask's radius equals that of the rounded sprite, so the pages are clipped along the same
    // curve as the panel.
    view.Owner().AddComponent<engine::RectMask>().SetCornerRadius(32);
    Panel(view, rounded, {1, 1, 1, 0.02f});
    auto& pages = view.Owner().AddComponent<engine::PageView>();
    const glm::vec4 colours[] = {Coral, Teal, {0.55f, 0.42f, 0.85f, 1}};
    for (int i = 0; i < 3; ++i)
    {
        // Pages are created without a parent, unlike the other nodes, and are handed to the page
        // view by AddPage.
        auto& page = GameObject::CreateWith<RectTransform>("Poster" + std::to_string(i));
        Panel(static_cast<RectTransform&>(page.GetTransform()), rounded, colours[i]);
        pages.AddPage(page);
    }
}

void BuildShelf(RectTransform& canvas, const std::shared_ptr<const engine::Sprite>& rounded)
{
    auto& view = Place("Shelf", canvas, {0.5f, 0}, {0, 48}, {936, 432});
    Panel(view, rounded, {0.09f, 0.12f, 0.22f, 1});
    view.Owner().AddComponent<engine::RectMask>().SetCornerRadius(32);
    auto& content = Node("Rows", view);
    content.SetAnchors({0, 1}, {1, 1});
    // With anchors and pivot at the top edge, the column grows downwards as its fitted height
    // increases, and the first row starts at the top of the view.
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& column = content.Owner().AddComponent<engine::VerticalLayoutGroup>();
    column.SetPadding({24, 24, 24, 24});
    column.SetSpacing(24);
    // The column sets the rows' widths but not their heights, so a row's width of 0 below is only
    // a placeholder while its 144 counts. The content becomes 30 * 144 + 29 * 24 + 2 * 24 = 5064
    // units high in a view of 432, which leaves plenty to scroll.
    column.SetChildControlSize(true, false);
    column.SetChildForceExpand(true, false);
    content.Owner().AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
        engine::ContentSizeFitter::Fit::PreferredSize);
    for (int i = 0; i < 30; ++i)
    {
        auto& row = Place("Row" + std::to_string(i), content, {0.5f, 0.5f}, {0, 0}, {0, 144});
        // Alternate tints tell neighbouring rows apart: row 0 gets the darker cream and row 1 gets
        // Paper.
        auto& image = Panel(row, rounded, i % 2 ? Paper : glm::vec4{0.9f, 0.85f, 0.76f, 1});
        row.Owner().AddComponent<engine::Button>().SetTargetGraphic(&image);
    }
    auto& scroll = view.Owner().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetAxes(false, true);
}

void Build(engine::Scene&)
{
    auto& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    auto& canvas = static_cast<RectTransform&>(root.GetTransform());
    auto background = &canvas.Owner().AddComponent<UiImage>();
    background->SetColour(Ink);

    auto rounded = RoundedSprite(32);
    BuildPosters(canvas, rounded);
    using namespace widgets;
    auto& card = Card(canvas, "Card", Heading("__ScratchTitle", "The widgets"),
                      Body("__ScratchBody", "Tap, drag and scroll: everything here is drawn by the engine."),
                      Row(PriceBadge(250), AdvertBadge()),
                      Row(SecondaryButton("__Later", "Later"), PrimaryButton("__Collect", "Collect")));
    // The kit centres a card with a margin on each side; here it hangs below the posters instead.
    card.SetAnchors({card.AnchorMin().x, 1}, {card.AnchorMax().x, 1});
    card.SetPivot({0.5f, 1});
    // The posters end 72 + 480 = 552 units below the top, so 600 leaves a gap of 48. The pivot at
    // the top lets the card's height change without moving that edge.
    card.SetAnchoredPosition({0, -600});
    // The shelf reaches up to 48 + 432 = 480 units from the bottom, so the controls start 32 above
    // it.
    auto& controls = Place("Controls", canvas, {0.5f, 0}, {0, 512}, {936, 144});
    BuildControls(controls, rounded);
    BuildShelf(canvas, rounded);
}
} // namespace

void RegisterScratchScene()
{
    engine::SceneManager::Register(ScratchSceneName, Build);
}

} // namespace quillmere
