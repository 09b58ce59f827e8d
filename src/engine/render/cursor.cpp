/*
 * Builds a mouse cursor from a texture's pixels and keeps it, with its texture and hot spot, in
 * one process-wide state. Setting a picture first drops the old one, so a failure at any later
 * step leaves the arrow showing and the state empty. The getters read that same state, whose
 * shared pointer keeps the current texture alive.
 */
#include "engine/render/cursor.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <fmt/format.h>
#include <glm/common.hpp>

namespace engine
{
namespace
{
struct CursorState
{
    std::shared_ptr<Texture> texture;
    glm::ivec2 hotSpot{0};
    SDL_Cursor* cursor = nullptr;
};

CursorState& State()
{
    static CursorState state;
    return state;
}

void Release(CursorState& state)
{
    // The arrow goes up first, so the cursor is no longer the active one when it is freed.
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (state.cursor)
        SDL_FreeCursor(state.cursor);
    state.cursor = nullptr;
    state.texture.reset();
    state.hotSpot = {0, 0};
}
} // namespace

bool Cursor::Set(const std::shared_ptr<Texture>& texture, glm::ivec2 hotSpot)
{
    CursorState& state = State();
    Release(state);
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return false;
    Image image = texture->ReadPixels().ToStraight();
    // A hot spot of (40, -3) on a 32 x 32 picture becomes (31, 0).
    const glm::ivec2 spot = glm::clamp(hotSpot, glm::ivec2(0), glm::ivec2(image.width - 1, image.height - 1));
    // The surface borrows the pixels of the local image, which must outlive it; freeing the
    // surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface)
    {
        Log::Warning(fmt::format("The cursor picture cannot be used: {}", SDL_GetError()));
        return false;
    }
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, spot.x, spot.y);
    SDL_FreeSurface(surface);
    if (!cursor)
    {
        Log::Warning(fmt::format("The cursor picture cannot be used: {}", SDL_GetError()));
        return false;
    }
    SDL_SetCursor(cursor);
    state.cursor = cursor;
    state.texture = texture;
    state.hotSpot = spot;
    return true;
}

const std::shared_ptr<Texture>& Cursor::Current()
{
    return State().texture;
}

glm::ivec2 Cursor::HotSpot()
{
    return State().hotSpot;
}

} // namespace engine
