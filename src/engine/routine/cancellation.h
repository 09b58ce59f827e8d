#pragma once

#include <atomic>
#include <memory>

namespace engine
{

// Asks long work to stop. The source keeps the right to cancel; tokens only look. Safe across threads.
class CancellationToken
{
public:
    CancellationToken() = default;
    bool IsCancellationRequested() const { return flag_ && flag_->load(); }
    // A token that no source can cancel.
    static CancellationToken None() { return {}; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

class CancellationSource
{
public:
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { flag_->store(true); }
    bool IsCancellationRequested() const { return flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

} // namespace engine
