#pragma once

#include "core/ports/referral_inbox.h"
#include "engine/routine/routine.h"
#include "engine/scene/singleton.h"

#include <memory>
#include <string>
#include <vector>

namespace quillmere
{

struct Story;

// The reader's referrals: fetches the player's own referral link from the backend, submits the code of a
// link that brought a new reader in (once logged in), and shares the invitation texts through the share
// sheet or straight to the messenger. The texts are format strings of the UI-string table; a share made
// before the link has arrived carries an empty link. Main thread only.
class Referral : public engine::Singleton<Referral>, public ReferralInbox
{
public:
    static const std::string& ReferralLink();

    // Waits for the start-up services and the backend login, then starts fetching the link.
    engine::Routine Init();
    engine::Routine GetReferralLink();
    void ReferralLinkReceived(const std::string& referralCode) override;
    engine::Routine PerformReferral(std::string code);

    void Share();
    void ShareWhatsApp();
    void Share(const Story& story);
    void ShareWhatsApp(const Story& story);

protected:
    void OnAwake() override;
    void OnDestroyed() override;

private:
    std::string GeneralText() const;
    std::string StoryText(const Story& story) const;
    void ShareStory(const Story& story, bool toWhatsApp);

    std::string referralLink_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace quillmere
