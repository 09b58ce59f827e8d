#pragma once

#include "engine/base/event.h"

namespace quillmere
{

struct Story;

// What the house ads and the story video need of the shell's pages and modals beyond opening a modal by tag
// (playback's Modals) and reading or closing the open one (the account's AccountModals). The shell serves it.
class AdScreens
{
public:
    virtual ~AdScreens() = default;
    // Opens the story's page "content" with its slide.
    virtual void OpenStoryPage(const Story& story) = 0;

    // Raised whenever the open modal closes (also when another modal replaces it).
    engine::Event<> ModalClosed;
};

} // namespace quillmere
