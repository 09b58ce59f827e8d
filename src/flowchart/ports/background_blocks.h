#pragma once

namespace verdel
{
class Block;
}

namespace quillmere
{

// Playback's answer to whether a block runs in the background (its commands are then not recorded as the
// reader's position). With nothing connected every block is a foreground block.
class BackgroundBlocks
{
public:
    virtual ~BackgroundBlocks() = default;
    virtual bool IsBackgroundBlock(const verdel::Block& block) = 0;
};

} // namespace quillmere
