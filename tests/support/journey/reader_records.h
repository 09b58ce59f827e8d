#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace journeys
{

// What the backend holds of a reader: the balances by currency code, and the saved story positions by
// their user-data key ("story.ID").
struct ReaderHoldings
{
    std::map<std::string, std::int64_t> balances;
    std::map<std::string, std::string> stories;
};

// What the local backend holds for the player who logged in last, read from its players database.
class ReaderRecords
{
public:
    explicit ReaderRecords(std::filesystem::path database);

    // The player's id, or nothing when no one has logged in.
    std::optional<std::string> Reader() const;
    // 0 when the player holds none of the currency.
    std::int64_t Currency(const std::string& code) const;
    std::optional<std::string> UserData(const std::string& key) const;
    bool Owns(const std::string& item) const;
    ReaderHoldings Holdings() const;

private:
    std::filesystem::path database_;
};

} // namespace journeys
