/*
 * Acts out the app store's update and review calls from preset answers, running each callback
 * before the call returns.
 */
#pragma once

#include "platform/store.h"

#include <vector>

namespace testing_support
{

// Answers with what the test set; the update reports its statuses in order.
class FakeStore final : public quillmere::AppStore
{
public:
    quillmere::UpdateInfo info{.succeeded = true, .availability = 2};
    std::vector<quillmere::UpdateStatus> statuses;
    std::vector<quillmere::UpdateKind> started;
    quillmere::StoreError completion = quillmere::StoreError::NoError;
    int completed = 0;

    void GetUpdateInfo(std::function<void(quillmere::UpdateInfo)> done) override { done(info); }
    void StartUpdate(quillmere::UpdateKind kind, std::function<void(quillmere::UpdateStatus)> status) override
    {
        // Noted before any status is reported, so a callback already finds the update in
        // `started`. With no statuses set, the callback is never called.
        started.push_back(kind);
        // The loop walks the member itself, so a callback must not change `statuses`.
        for (auto each : statuses)
            status(each);
    }
    void CompleteUpdate(std::function<void(quillmere::StoreError)> done) override
    {
        ++completed;
        done(completion);
    }
    void RequestReview(std::function<void(quillmere::StoreError)> done) override
    {
        // Reviews always succeed here; `completion` affects CompleteUpdate alone.
        done(quillmere::StoreError::NoError);
    }
    void LaunchReview(std::function<void()> done) override { done(); }
};

} // namespace testing_support
