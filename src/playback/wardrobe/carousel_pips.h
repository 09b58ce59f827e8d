#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine
{
class UiImage;
}

namespace quillmere
{

// One dot per candidate of a switcher, the current one lit; the dots are children of its object, centred
// in a row.
class CarouselPips : public engine::Component
{
public:
    void SetCount(int count, int index = 0);
    void SetIndex(int index);
    int Count() const { return count_; }
    int Index() const { return index_; }

private:
    std::vector<engine::Handle<engine::UiImage>> pips_;
    int count_ = 0;
    int index_ = 0;
};

} // namespace quillmere
