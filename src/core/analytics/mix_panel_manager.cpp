/*
 * Forwards start-up, person properties and events to the platform's product-analytics service,
 * then reports each call through ShowToast. The service is looked up on each call, so the manager
 * holds no state of its own here. Analytics calls the two event methods; the one with arguments
 * first turns the body into a property map.
 */
#include "core/analytics/mix_panel_manager.h"

#include "engine/base/log.h"
#include "platform/platform.h"
#include "platform/product_analytics.h"

#include <map>

namespace quillmere
{

void MixPanelManager::Start()
{
    Platform::ProductAnalyticsService().Initialise();
    ShowToast("[MixPanelManager].Start() SDK initialized");
}

void MixPanelManager::InitSDK_OnClick()
{
    Platform::ProductAnalyticsService().Initialise();
    ShowToast("SDK initialized");
}

void MixPanelManager::SetCustomUserId_OnClick(const std::string& id)
{
    Platform::ProductAnalyticsService().SetPersonEmail(id);
    ShowToast("[MixPanelManager].SetCustomUserId_OnClick() Custom User Id was set to '" + id + "'");
}

void MixPanelManager::SetCustomUserName_OnClick(const std::string& name)
{
    Platform::ProductAnalyticsService().SetPersonName(name);
    ShowToast("[MixPanelManager].SetCustomUserName_OnClick() Custom User Name was set to '" + name + "'");
}

void MixPanelManager::SendEvent_OnClick(const std::string& name)
{
    Platform::ProductAnalyticsService().Track(name);
    ShowToast("Event sent :" + name);
}

void MixPanelManager::SendEventWithArgs_OnClick(const std::string& name, const AnalyticsBody& body)
{
    // The map sorts by key, so the caller's order is lost, and a name given twice keeps its last
    // value: {"a", 1}, {"a", 2} is tracked as a = 2.
    std::map<std::string, AnalyticsValue> properties;
    for (const auto& [key, value] : body)
    {
        // A bool costs only its own entry; the loop goes on, and the event is tracked even if no
        // property is left.
        if (std::holds_alternative<bool>(value))
        {
            engine::Log::Error("Error when creating mixpanel parameter (" + key +
                               "), parameter type not supported: " + AnalyticsKindName(value));
            continue;
        }
        properties[key] = value;
    }
    Platform::ProductAnalyticsService().Track(name, properties);
    ShowToast("[MixPanelManager].SendEventWithArgs_OnClick() Event with args sent : " + name);
}

void MixPanelManager::ShowToast(const std::string& message)
{
    engine::Log::Info("[MixPanelManager].ShowToast() : [message] " + message);
}

} // namespace quillmere
