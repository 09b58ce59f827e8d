#pragma once

#include "core/analytics/analytics_body.h"
#include "core/util/first_singleton.h"

#include <string>

namespace quillmere
{

// The product-analytics wrapper. The first live one registers as Instance and stays until destroyed.
// Every operation ends with a development line "[MixPanelManager].ShowToast() : [message] …" in the engine
// log; nothing is shown on screen.
class MixPanelManager : public FirstSingleton<MixPanelManager>
{
public:
    void Start() override;

    void InitSDK_OnClick();
    // Sets the person's e-mail property to the id (login passes the backend player id).
    void SetCustomUserId_OnClick(const std::string& id);
    void SetCustomUserName_OnClick(const std::string& name);
    void SendEvent_OnClick(const std::string& name);
    // Text, integer and floating values become properties; another kind logs an error and is left out.
    void SendEventWithArgs_OnClick(const std::string& name, const AnalyticsBody& body);
    void ShowToast(const std::string& message);
};

} // namespace quillmere
