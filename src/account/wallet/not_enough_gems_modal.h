#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class I18NText;

// The modal "not-enough-gems": a premium choice costs more than the balance, and the reader is offered two
// ways to earn gems, inviting a friend or watching a rewarded advert. The modal framework hosts and opens
// it; the amounts are read each time it is enabled (0 until the reward amounts are known).
class NotEnoughGemsModal : public engine::Component
{
public:
    static constexpr const char* Tag = "not-enough-gems";
    // Builds the modal's card inside the framework's full-screen `view` and answers its controller, switched
    // off: the framework enables it while the modal is open.
    static NotEnoughGemsModal& Build(engine::RectTransform& view);

    engine::Handle<I18NText> inviteGemsText;
    engine::Handle<I18NText> adGemsText;

    void OnEnable() override;
    void OnInviteClicked();
    void OnAdClicked();
    void OnCloseClicked();
};

} // namespace quillmere
