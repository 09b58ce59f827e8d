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
    // The sheet inside `parent` (a canvas), its object inactive until the framework opens it.
    static NotEnoughGemsModal& Create(engine::RectTransform& parent);

    engine::Handle<I18NText> inviteGemsText;
    engine::Handle<I18NText> adGemsText;

    void OnEnable() override;
    void OnInviteClicked();
    void OnAdClicked();
    void OnCloseClicked();
};

} // namespace quillmere
