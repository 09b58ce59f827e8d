/*
 * Uses SDL's clipboard when a video driver other than the offscreen and dummy ones is running, and
 * a string kept by the process otherwise. The choice is made anew on each call.
 */
#include "engine/ui/clipboard.h"

#include <SDL.h>

namespace engine
{
namespace
{
std::string& Local()
{
    static std::string text;
    return text;
}

bool SystemClipboard()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}
} // namespace

std::string Clipboard::Text()
{
    if (!SystemClipboard())
        return Local();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL hands over ownership of the text, so it is copied and then freed here.
    SDL_free(text);
    return result;
}

void Clipboard::SetText(const std::string& utf8)
{
    if (!SystemClipboard())
    {
        Local() = utf8;
        return;
    }
    SDL_SetClipboardText(utf8.c_str());
}

} // namespace engine
