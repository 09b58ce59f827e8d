/*
 * Holds the sorting layers and the enabled sprite renderers, and works out where each sprite lies
 * and in what order sprites are drawn. WorldCorners is the one source of a sprite's geometry:
 * bounds, hit tests and painting all start from it. The layer names, the renderer list and the
 * enable counter are shared by the whole process, and OnEnable and OnDisable keep the list
 * current.
 */
#include "engine/world/sprite_renderer.h"

#include "engine/base/redraw.h"
#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <tuple>

namespace engine
{
namespace
{
std::vector<std::string>& LayerNames()
{
    static std::vector<std::string> names{"Default"};
    return names;
}

std::vector<SpriteRenderer*>& EnabledRenderers()
{
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

// Grows with each enabling, so a renderer switched off and on again gets a new number and moves
// above its equals.
std::uint64_t nextEnableOrder = 0;

// Whether p lies on the left of (or on) the edge from a to b, counter-clockwise.
float Side(glm::vec2 a, glm::vec2 b, glm::vec2 p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}
} // namespace

void SortingLayers::Add(const std::string& name)
{
    if (std::find(LayerNames().begin(), LayerNames().end(), name) == LayerNames().end())
        LayerNames().push_back(name);
}

int SortingLayers::Order(const std::string& name)
{
    const auto& names = LayerNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

const std::vector<std::string>& SortingLayers::Names()
{
    return LayerNames();
}

void SortingLayers::Reset()
{
    LayerNames() = {"Default"};
}

void SpriteRenderer::OnEnable()
{
    enableOrder_ = nextEnableOrder++;
    EnabledRenderers().push_back(this);
    Redraw::Request();
}

void SpriteRenderer::OnDisable()
{
    std::erase(EnabledRenderers(), this);
    Redraw::Request();
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> sprite)
{
    sprite_ = std::move(sprite);
    Redraw::Request();
}

void SpriteRenderer::SetColour(Colour colour)
{
    colour_ = colour;
    Redraw::Request();
}

void SpriteRenderer::SetFlip(bool x, bool y)
{
    flipX_ = x;
    flipY_ = y;
    Redraw::Request();
}

void SpriteRenderer::SetSortingLayerName(const std::string& name)
{
    // The name is not checked here. It is looked up when the drawing order is made, so a layer
    // added later still takes effect.
    sortingLayer_ = name;
    Redraw::Request();
}

void SpriteRenderer::SetSortingOrder(int order)
{
    sortingOrder_ = order;
    Redraw::Request();
}

std::array<glm::vec2, 4> SpriteRenderer::WorldCorners() const
{
    const Transform& transform = Owner().GetTransform();
    if (!sprite_)
    {
        const glm::vec2 at(transform.Position());
        return {at, at, at, at};
    }
    // A sprite without a positive scale falls back to 100 pixels per unit, which also avoids
    // dividing by zero.
    const float unit = sprite_->pixelsPerUnit > 0 ? sprite_->pixelsPerUnit : 100;
    const glm::vec2 size = sprite_->Size() / unit;
    // The pivot is measured from the sprite's top-left corner; world y is up.
    const glm::vec2 low{-sprite_->pivot.x * size.x, -(1 - sprite_->pivot.y) * size.y};
    // A 200x100 sprite at 100 pixels per unit measures 2x1; with its pivot at (0.5, 1), low is
    // (-1, 0) and high is (1, 1), so it stands on the object's position.
    const glm::vec2 high = low + size;
    // Neighbouring entries share an edge, which Contains relies on, and painting pairs texture
    // coordinates with corners by index.
    const glm::vec2 local[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    std::array<glm::vec2, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = glm::vec2(transform.TransformPoint({local[i], 0}));
    return corners;
}

Rect SpriteRenderer::WorldBounds() const
{
    const auto corners = WorldCorners();
    // Starting from a real corner rather than zero keeps the world's origin from being drawn into
    // the bounds.
    Rect bounds{corners[0], corners[0]};
    for (glm::vec2 corner : corners)
    {
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
}

bool SpriteRenderer::Contains(glm::vec2 world) const
{
    // Without a sprite all corners coincide and every Side is 0, so the test below would accept
    // any point.
    if (!sprite_)
        return false;
    const auto c = WorldCorners();
    // Inside a convex quad: on the same side of all four edges (either winding, as a mirrored scale flips
    // it).
    const float s[4] = {Side(c[0], c[1], world), Side(c[1], c[2], world), Side(c[2], c[3], world),
                        Side(c[3], c[0], world)};
    // Zero satisfies both directions, so points on an edge count as hits.
    const bool left = s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0;
    const bool right = s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[3] <= 0;
    return left || right;
}

std::vector<SpriteRenderer*> SpriteRenderer::InDrawingOrder()
{
    // A copy is sorted; the shared list keeps its own order.
    std::vector<SpriteRenderer*> order = EnabledRenderers();
    auto key = [](const SpriteRenderer* r)
    {
        // Negating z puts larger values first: z 5 gives -5 and is drawn before z 0. The enable
        // number differs between renderers, so ties are settled the same way each frame although
        // std::sort is not stable.
        return std::make_tuple(SortingLayers::Order(r->sortingLayer_), r->sortingOrder_,
                               -r->Owner().GetTransform().Position().z, r->enableOrder_);
    };
    std::sort(order.begin(), order.end(),
              [&](const SpriteRenderer* a, const SpriteRenderer* b) { return key(a) < key(b); });
    return order;
}

} // namespace engine
