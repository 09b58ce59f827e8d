#pragma once

#include "platform/local/bounded_json_lines.h"
#include "platform/product_analytics.h"

#include <filesystem>

namespace quillmere
{

// Product analytics on this machine: every event and profile change is a line of the bounded JSON-lines
// file "product-analytics.jsonl" in the data folder. What comes before Initialise is dropped with a warning.
class LocalProductAnalytics final : public ProductAnalytics
{
public:
    explicit LocalProductAnalytics(const std::filesystem::path& dataFolder,
                                   std::int64_t limitBytes = BoundedJsonLines::DefaultLimit);

    void Initialise() override;
    void Track(const std::string& name) override;
    void Track(const std::string& name, const std::map<std::string, AnalyticsValue>& properties) override;
    void SetPersonName(const std::string& name) override;
    void SetPersonEmail(const std::string& email) override;

private:
    void Write(std::string_view kind, std::string_view key, engine::JsonValue value);
    void Append(const engine::JsonValue& record);

    BoundedJsonLines file_;
    bool initialised_ = false;
};

} // namespace quillmere
