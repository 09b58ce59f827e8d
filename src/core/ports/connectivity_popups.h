#pragma once

#include "engine/base/event.h"

namespace quillmere
{

// The views of the two connectivity popups: the recoverable warning and the fatal popup with its retry
// button. The text folder builds them; the connectivity monitor decides when they show.
class ConnectivityPopups
{
public:
    virtual ~ConnectivityPopups() = default;
    // Makes both popups' objects active (they start inactive).
    virtual void Activate() = 0;
    virtual void ShowWarning() = 0;
    virtual void HideWarning() = 0;
    virtual void ShowFatal() = 0;
    virtual void HideFatal() = 0;

    // The reader tapped the fatal popup's retry button.
    engine::Event<> RetryTapped;
};

} // namespace quillmere
