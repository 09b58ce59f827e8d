/*
 * Paints the world's sprites whenever the display raises Paint, from Connect until Disconnect. A
 * paint sets the main camera's projection, clears if the background has any opacity, draws the
 * sprites back to front and then returns to the pixel projection.
 */
#include "engine/world/world_system.h"

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/runtime/display.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace engine
{
namespace
{
Subscription& Painting()
{
    // Kept for the life of the process so that Disconnect can cancel what Connect subscribed.
    static Subscription subscription;
    return subscription;
}

void PaintWorld(Renderer& renderer)
{
    Camera* camera = Camera::Main();
    if (!camera)
        return;
    const glm::vec2 screen(renderer.TargetSize());
    renderer.Begin(camera->ViewProjection(screen));
    if (camera->Background().a > 0)
        renderer.Clear(camera->Background());
    for (SpriteRenderer* sprite : SpriteRenderer::InDrawingOrder())
    {
        const auto& picture = sprite->GetSprite();
        if (!picture || sprite->GetColour().a <= 0)
            continue;
        const auto corners = sprite->WorldCorners();
        const Rect uv = picture->UvRect();
        // Texture rows run downwards while world y runs up: the top corners take the uv's top.
        float u0 = uv.min.x, u1 = uv.max.x, v0 = uv.max.y, v1 = uv.min.y;
        // A flip swaps texture coordinates and leaves the corners alone, so the picture is
        // mirrored within its quad, not around its pivot, and hit tests are unaffected.
        if (sprite->FlipX())
            std::swap(u0, u1);
        if (sprite->FlipY())
            std::swap(v0, v1);
        renderer.DrawQuad(picture->texture.get(), corners, {glm::vec2{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}},
                          sprite->GetColour());
    }
    // Whatever paints next in the frame works in window pixels again.
    renderer.Begin(Renderer::PixelProjection(screen));
}
} // namespace

void WorldSystem::Connect(Display& display)
{
    Painting() = display.Paint.Subscribe(PaintWorld);
}

void WorldSystem::Disconnect()
{
    Painting().Cancel();
}

} // namespace engine
