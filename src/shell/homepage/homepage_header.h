#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <string>

namespace quillmere
{

class I18NText;

// The homepage's top bar: the player's gem and key balances, kept current from the first enabling until the
// bar is destroyed (also while it is disabled).
class HomepageHeader : public engine::Component
{
public:
    engine::Handle<I18NText> gemText;
    engine::Handle<I18NText> keyText;

    void SetGems(int gems);
    void SetKeys(int keys);

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Subscription gemsUpdated_;
    engine::Subscription keysUpdated_;
};

} // namespace quillmere
