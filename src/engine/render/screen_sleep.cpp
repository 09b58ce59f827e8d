#include "engine/render/screen_sleep.h"

#include <SDL.h>

namespace engine
{

void ScreenSleep::SetNeverSleep(bool neverSleep)
{
    neverSleep_ = neverSleep;
    // Without a video subsystem there is no screen to keep awake; the flag still tells what was asked.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (neverSleep)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

} // namespace engine
