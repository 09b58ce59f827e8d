#pragma once

#include "core/util/first_singleton.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace quillmere
{

struct UpdateInfo;

// What the update check decides from the store's answer and the build numbers.
enum class UpdateDecision
{
    None,
    Immediate,
    Flexible
};
// An update is available, and the build and its minimums (-1 for none) are known.
UpdateDecision DecideUpdate(std::int32_t build, std::int32_t minimum, std::int32_t optionalMinimum);

// Checks at start-up whether the store offers a newer build, and forces, offers or skips it, comparing the
// build setting's build number with the loaded configuration's minimums.
class GoogleAppUpdater : public engine::Component
{
public:
    bool IsInitialised() const { return isInitialised_; }
    bool IsUpdateProcessFinished() const { return isUpdateProcessFinished_; }

    engine::Routine Initialise();
    engine::Routine CheckForUpdate();
    engine::Routine PerformImmediateUpdate();
    engine::Routine PerformFlexibleUpdate();

private:
    bool isInitialised_ = false;
    bool isUpdateProcessFinished_ = false;
};

// Asks the store for its review sheet; the store decides whether it shows. The first live one stays Instance.
class InAppReviewManager : public FirstSingleton<InAppReviewManager>
{
public:
    void ShowInappReview();
};

} // namespace quillmere
