/*
 * Checks how the ad keys are read from the settings text, and how a vertical buffer moves the top
 * edge of a rectangle.
 */
#include "ads/ad_settings.h"
#include "ads/house/ad_vertical_buffer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace ads_tests
{
namespace
{
using namespace quillmere;

TEST(AdSettingsTest, TheKeysComeFromTheSettingsFileAndAMalformedFileIsRefused)
{
    struct Case
    {
        const char* text;
        // Empty means the text must be refused. A default AdSettings means it is accepted although
        // the keys are absent, so a missing key is no error but one of the wrong type is.
        std::optional<AdSettings> expected;
    };
    const Case cases[] = {
        {R"({"adMediationAppKey": "123456789", "rewardedAdUnitId": "unit-7", "titleId": "QM01"})",
         AdSettings{"123456789", "unit-7"}},
        {R"({"backendUrl": "http://127.0.0.1:1"})", AdSettings{}},
        {R"({"adMediationAppKey": 5})", std::nullopt},
    };
    testing_support::ExpectErrorLine("settings.json");
    for (const auto& each : cases)
    {
        auto read = AdSettings::Read(each.text, "settings.json");
        // Fatal, so a mismatch stops the loop before any keys are compared.
        ASSERT_EQ(read.has_value(), each.expected.has_value()) << each.text;
        if (read && each.expected)
        {
            EXPECT_EQ(read->adMediationAppKey, each.expected->adMediationAppKey);
            EXPECT_EQ(read->rewardedAdUnitId, each.expected->rewardedAdUnitId);
        }
    }
}

class AdVerticalBufferTest : public testing_support::EngineTest
{
};

TEST_F(AdVerticalBufferTest, TheBufferLowersTheTopEdgeFromWhereItStarted)
{
    auto& object = engine::GameObject::Create("Rect");
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetOffsetMax({10, -40});
    auto& buffer = object.AddComponent<AdVerticalBuffer>();
    buffer.rect = engine::Handle<engine::RectTransform>(rect);
    buffer.padding = 12;
    // This frame lets the component start and note the edge at -40 before a buffer is applied.
    RunFrames(1);
    buffer.SetBuffer(100);
    // The padding is added to the request: 100 + 12 = 112, and -40 - 112 = -152. The x offset
    // stays at 10.
    EXPECT_EQ(buffer.Buffer(), 112);
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(10, -152));
    // Set again, it is measured from the start, not from the last value.
    buffer.SetBuffer(0);
    // A buffer of 0 still leaves the padding: -40 - 12 = -52. Measured from the last value it
    // would be -164.
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(10, -52));
}

} // namespace
} // namespace ads_tests
