#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <string>

namespace engine
{
class GameObject;
}

namespace quillmere
{

class I18NText;

// The homepage's top bar: the player's gem and key balances, kept current from the first enabling until the
// bar is destroyed (also while it is disabled). The balances show only once the backend has told them, so
// that a start never shows a made-up 0.
class HomepageHeader : public engine::Component
{
public:
    engine::Handle<I18NText> gemText;
    engine::Handle<I18NText> keyText;
    // What holds each balance, hidden until the balances are known.
    engine::Handle<engine::GameObject> gemChip;
    engine::Handle<engine::GameObject> keyChip;

    void SetGems(int gems);
    void SetKeys(int keys);

    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowBalances(bool known);

    engine::Subscription gemsUpdated_;
    engine::Subscription balancesKnown_;
    engine::Subscription keysUpdated_;
};

} // namespace quillmere
