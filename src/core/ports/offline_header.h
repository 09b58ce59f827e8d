#pragma once

namespace quillmere
{

// The homepage's offline-mode header; connected only while the homepage exists.
class OfflineHeader
{
public:
    virtual ~OfflineHeader() = default;
    virtual void OfflineHeaderSetActive(bool shown) = 0;
    // Tells the reader that the app restarts, resets the connectivity monitor and restarts shortly after.
    virtual void OpenResetPrompt() = 0;
};

} // namespace quillmere
