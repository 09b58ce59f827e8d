/*
 * Keeps the list of enabled canvases and drives them through the frame. Registering a canvas joins
 * the current engine, whose stages then process input and run the layout, while a connected
 * display triggers painting. Painting, hit collection and the survey are separate recursive walks
 * over the same hierarchy, passing group effects, and where needed the clip, down by value, so
 * siblings do not affect each other. All of them rely on the one shared UiState.
 */
#include "engine/ui/ui_system.h"

#include "engine/base/event.h"
#include "engine/runtime/display.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/renderer_painter.h"

#include <algorithm>

namespace engine
{
namespace
{
struct UiState
{
    Engine* engine = nullptr;
    std::vector<Subscription> stages;
    std::vector<Canvas*> canvases; // in the order they were enabled
    glm::vec2 screen{1080.0f, 1920.0f};
    int painted = 0;
    std::vector<Subscription> display;
};

UiState& State()
{
    static UiState state;
    return state;
}

// Opacity and raycast blocking through the canvas groups on one object.
void ApplyGroups(const GameObject& object, float& alpha, bool& blocked)
{
    // Groups apply in component order. With 0.5 coming from above, a group of 0.5 gives 0.25, but
    // one that ignores its parents gives 0.5 and also drops what earlier groups on this object
    // did. The role is tested before the cast because static_cast checks nothing.
    for (auto& component : object.Components())
    {
        if (component->GetUiRole() != Component::UiRole::CanvasGroup || !component->IsActiveAndEnabled())
            continue;
        auto* group = static_cast<CanvasGroup*>(component.get());
        if (group->IgnoreParentGroups())
        {
            alpha = group->Alpha();
            blocked = !group->BlocksRaycasts();
        }
        else
        {
            alpha *= group->Alpha();
            blocked = blocked || !group->BlocksRaycasts();
        }
    }
}

RectMask* MaskOn(const GameObject& object)
{
    auto* mask = object.GetComponent<RectMask>();
    return mask && mask->IsActiveAndEnabled() ? mask : nullptr;
}

struct Painting
{
    UiPainter& painter;
    PaintContext context;
    int painted = 0;
};

// The world rectangle that holds everything drawn at and below a rectangle.
UiRect SubtreeWorldBounds(const RectTransform& rect)
{
    const glm::mat4& m = rect.WorldMatrix();
    const UiRect local = rect.SubtreeBounds();
    // With no rotation or skew in the plane, two opposite corners are enough; min and max still
    // sort them, as a negative scale swaps them. A square turned by 45 degrees needs all four: its
    // lower left and upper right corners end up on one vertical line and would give a width of
    // zero.
    if (m[0][1] == 0 && m[1][0] == 0)
    {
        glm::vec2 a(m * glm::vec4(local.Min(), 0, 1)), b(m * glm::vec4(local.Max(), 0, 1));
        return UiRect::FromMinMax(glm::min(a, b), glm::max(a, b));
    }
    glm::vec2 low{0.0f}, high{0.0f};
    const glm::vec2 corners[4] = {
        local.Min(), {local.Min().x, local.Max().y}, local.Max(), {local.Max().x, local.Min().y}};
    for (int i = 0; i < 4; ++i)
    {
        glm::vec2 p(m * glm::vec4(corners[i], 0, 1));
        low = i == 0 ? p : glm::min(low, p);
        high = i == 0 ? p : glm::max(high, p);
    }
    return UiRect::FromMinMax(low, high);
}

// Paints an object's own graphics, then its children in order, so children lie on top. An object
// without a RectTransform ends the walk for everything below it.
void PaintTree(GameObject& object, Painting& painting, float alpha, const UiRect& cull)
{
    if (!object.ActiveInHierarchy())
        return;
    auto* rect = RectTransform::Of(object);
    if (!rect)
        return;
    // A subtree wholly outside the window and the masks draws nothing: its objects are not visited.
    // (A pixel of slack covers rounding between the bounds' and the graphics' own transforms.)
    const UiRect reach = SubtreeWorldBounds(*rect);
    if (!UiRect{reach.position - 1.0f, reach.size + 2.0f}.Overlaps(cull))
        return;
    bool blocked = false;
    ApplyGroups(object, alpha, blocked);
    if (alpha <= 0)
        return;
    // The context is shared by the whole walk, so the opacity is set anew for each object before
    // its graphics paint.
    painting.context.alpha = alpha;
    RectMask* mask = nullptr;
    bool boundsKnown = false;
    UiRect bounds;
    for (auto& component : object.Components())
    {
        Component* c = component.get();
        const Component::UiRole role = c->GetUiRole();
        if (role == Component::UiRole::None || role == Component::UiRole::CanvasGroup ||
            !c->IsActiveAndEnabled())
            continue;
        // Any role that is not a graphic is taken for a RectMask from here on. A new UiRole that
        // reaches this point would be cast wrongly, so it must be handled or skipped above.
        if (role == Component::UiRole::Graphic)
        {
            if (!boundsKnown)
            {
                bounds = rect->WorldRect();
                boundsKnown = true;
            }
            if (!bounds.Overlaps(cull))
                continue;
            static_cast<Graphic*>(c)->Paint(painting.painter, painting.context);
            ++painting.painted;
        }
        else
            mask = static_cast<RectMask*>(c);
    }
    UiRect inner = cull;
    if (mask)
    {
        if (!boundsKnown)
            bounds = rect->WorldRect();
        // Leaves before the clip is pushed, so that pushes and pops stay paired.
        if (!bounds.Overlaps(cull))
            return;
        // `inner` only decides which descendants are visited. The painter gets the mask's whole
        // rectangle, so that the rounding sits at the mask's own corners. The push comes after
        // this object's graphics, which are therefore not clipped by its own mask.
        inner = bounds.Intersection(cull);
        painting.painter.PushClip(painting.context.WorldToPixels(bounds),
                                  mask->CornerRadius() * painting.context.unitsToPixels);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        PaintTree(object.Child(i), painting, alpha, inner);
    if (mask)
        painting.painter.PopClip();
}

// Collects hits in painting order. Unlike painting, it does not stop at zero opacity, and objects
// without a RectTransform take no hits but their children are still visited.
void CollectTree(GameObject& object, glm::vec2 world, std::uint32_t layerMask, bool blocked, int sortOrder,
                 int& depth, std::vector<RaycastResult>& hits)
{
    if (!object.ActiveInHierarchy())
        return;
    float alpha = 1;
    ApplyGroups(object, alpha, blocked);
    auto* rect = RectTransform::Of(object);
    // A point outside the mask rules out the whole subtree, including graphics on the mask's own
    // object.
    if (rect && MaskOn(object) && !rect->WorldRect().Contains(world))
        return;
    // The range is tested first because shifting a 32-bit value by 32 or more, or by a negative
    // count, is undefined. Layer 5 passes when bit 5 of the mask is set.
    bool onLayer = rect && rect->Layer() >= 0 && rect->Layer() < 32 && (layerMask >> rect->Layer() & 1u);
    for (auto& component : object.Components())
    {
        if (component->GetUiRole() != Component::UiRole::Graphic || !rect)
            continue;
        auto* graphic = static_cast<Graphic*>(component.get());
        // Counted before the filters, so a graphic's depth does not depend on the layer mask, on
        // blocking or on whether its neighbours were hit. A higher depth is drawn later.
        ++depth;
        if (blocked || !onLayer || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget())
            continue;
        if (graphic->HitTest(world))
            hits.push_back({&object, graphic, sortOrder, depth});
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectTree(object.Child(i), world, layerMask, blocked, sortOrder, depth, hits);
}
// Follows the rules of PaintTree but records instead of drawing: zero group opacity ends a branch,
// and a mask narrows the clip for the children only.
void SurveyTree(GameObject& object, float alpha, bool blocked, const UiRect& clip,
                std::vector<SurveyItem>& items)
{
    if (!object.ActiveInHierarchy())
        return;
    ApplyGroups(object, alpha, blocked);
    if (alpha <= 0)
        return;
    auto* rect = RectTransform::Of(object);
    if (!rect)
        return;
    const UiRect bounds = rect->WorldRect();
    for (auto& component : object.Components())
        if (component->GetUiRole() == Component::UiRole::Graphic && component->IsActiveAndEnabled())
            if (auto* graphic = static_cast<Graphic*>(component.get()); bounds.Overlaps(clip))
                items.push_back({&object, graphic, bounds.Intersection(clip), alpha * graphic->Colour().a,
                                 !blocked && graphic->RaycastTarget()});
    UiRect inner = clip;
    if (MaskOn(object))
    {
        if (!bounds.Overlaps(clip))
            return;
        inner = bounds.Intersection(clip);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        SurveyTree(object.Child(i), alpha, blocked, inner, items);
}
} // namespace

std::vector<SurveyItem> UiSystem::Survey()
{
    std::vector<SurveyItem> items;
    const UiRect screen{{0, 0}, State().screen};
    for (Canvas* canvas : Canvases())
        SurveyTree(canvas->Owner(), 1, false, screen, items);
    return items;
}

void UiSystem::SetScreenSize(glm::vec2 pixels)
{
    State().screen = pixels;
}
glm::vec2 UiSystem::ScreenSize()
{
    return State().screen;
}
void UiSystem::Connect(Display& display)
{
    auto& state = State();
    // Drops the subscriptions to an earlier display first, so that two displays do not both paint
    // and set the size. The size is read directly, as Resized reports only later changes.
    state.display.clear();
    state.screen = glm::vec2(display.GetWindow().Size());
    state.display.push_back(display.Paint.Subscribe(
        [](Renderer& renderer)
        {
            RendererPainter painter(renderer);
            State().painted = Paint(painter);
        }));
    state.display.push_back(
        display.GetWindow().Resized.Subscribe([](glm::ivec2 size) { State().screen = glm::vec2(size); }));
}
int UiSystem::LastPaintCount()
{
    return State().painted;
}

std::vector<Canvas*> UiSystem::Canvases()
{
    // std::sort does not keep equal elements in order, so the enable order is carried along to
    // break ties. Canvases A, B and C enabled in that order with sort orders 5, 0 and 0 come out
    // as B, C, A.
    std::vector<std::pair<int, Canvas*>> roots; // (enable order, canvas)
    for (Canvas* canvas : State().canvases)
        if (canvas->IsRoot())
            roots.emplace_back(static_cast<int>(roots.size()), canvas);
    std::sort(roots.begin(), roots.end(),
              [](auto& a, auto& b)
              {
                  int x = a.second->SortOrder(), y = b.second->SortOrder();
                  return x != y ? x < y : a.first < b.first;
              });
    std::vector<Canvas*> sorted;
    sorted.reserve(roots.size());
    for (auto& [order, canvas] : roots)
        sorted.push_back(canvas);
    return sorted;
}

void UiSystem::Register(Canvas& canvas)
{
    // Must come before the canvas is added, because joining a new engine clears the list.
    Attach();
    auto& canvases = State().canvases;
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end())
        canvases.push_back(&canvas);
    canvas.FitScreen(State().screen);
}

void UiSystem::Unregister(Canvas& canvas)
{
    std::erase(State().canvases, &canvas);
}

void UiSystem::Attach()
{
    auto& state = State();
    Engine* engine = Engine::Instance();
    if (!engine || engine == state.engine)
        return;
    // The order matters: dropping the old stages can run the Detach below from the earlier call,
    // which sets the engine to null. Storing the new engine before that would lose it.
    state.stages.clear();
    state.canvases.clear();
    EventSystem::Reset();
    state.engine = engine;
    // Forgets the engine when its stages go, so that a new engine (even at the same address) is joined again.
    struct Detach
    {
        ~Detach() { State().engine = nullptr; }
    };
    // Shared because the callback may be copied; only the end of the last copy may reset the
    // engine. Once this function returns, the layout callback alone keeps it alive.
    auto detach = std::make_shared<Detach>();
    state.stages.push_back(engine->OnStage(FrameStage::Tweens, [] { EventSystem::Process(); }));
    state.stages.push_back(engine->OnStage(FrameStage::Layout, [detach] { Layout(); }));
}

void UiSystem::Layout()
{
    // Canvases are fitted first, so that the rebuild works with the current screen size.
    for (Canvas* canvas : Canvases())
        canvas->FitScreen(State().screen);
    LayoutRebuilder::RebuildDirty();
}

int UiSystem::Paint(UiPainter& painter)
{
    auto& state = State();
    int painted = 0;
    UiRect screen{{0, 0}, state.screen};
    for (Canvas* canvas : Canvases())
    {
        // Each canvas has its own context, as scale factors differ. The screen height serves to
        // turn y up into y down.
        Painting painting{painter, {1, state.screen.y, canvas->ScaleFactor()}};
        PaintTree(canvas->Owner(), painting, 1, screen);
        painted += painting.painted;
    }
    return painted;
}

void UiSystem::CollectHits(glm::vec2 world, std::uint32_t layerMask, std::vector<RaycastResult>& hits)
{
    for (Canvas* canvas : Canvases())
    {
        // Depth starts again for each canvas, so hits from different canvases compare by sort
        // order or by their place in `hits`, not by depth.
        int depth = 0;
        CollectTree(canvas->Owner(), world, layerMask, false, canvas->SortOrder(), depth, hits);
    }
}

} // namespace engine
