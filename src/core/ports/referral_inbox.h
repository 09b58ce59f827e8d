#pragma once

#include <string>

namespace quillmere
{

// Completes a referral from a received referral code; the account folder's referral flow serves it.
class ReferralInbox
{
public:
    virtual ~ReferralInbox() = default;
    virtual void ReferralLinkReceived(const std::string& code) = 0;
};

} // namespace quillmere
