/*
 * Answers questions about the latest player by querying the backend's database. The other queries
 * first ask Reader for the player's id and then filter their own table by it, so without a login
 * they give nothing, zero, false or empty holdings. Each method opens the database anew, so an
 * answer shows what is stored at the time of the call.
 */
#include "support/journey/reader_records.h"

#include "database.h"

namespace journeys
{

using quillmere::services::Database;

ReaderRecords::ReaderRecords(std::filesystem::path database) : database_(std::move(database)) {}

std::optional<std::string> ReaderRecords::Reader() const
{
    Database db(database_);
    // The newest session decides who the reader is, so a login as another player moves the other
    // answers to that player.
    auto row = db.QueryOne("SELECT player FROM sessions ORDER BY created DESC LIMIT 1");
    if (!row)
        return std::nullopt;
    return row->Text(0);
}

std::int64_t ReaderRecords::Currency(const std::string& code) const
{
    const auto reader = Reader();
    if (!reader)
        return 0;
    Database db(database_);
    auto row = db.QueryOne("SELECT amount FROM currency WHERE player = ? AND code = ?", {*reader, code});
    return row ? row->Integer(0) : 0;
}

std::optional<std::string> ReaderRecords::UserData(const std::string& key) const
{
    const auto reader = Reader();
    if (!reader)
        return std::nullopt;
    Database db(database_);
    auto row = db.QueryOne("SELECT value FROM user_data WHERE player = ? AND key = ?", {*reader, key});
    if (!row)
        return std::nullopt;
    return row->Text(0);
}

bool ReaderRecords::Owns(const std::string& item) const
{
    const auto reader = Reader();
    Database db(database_);
    // The test of reader comes first because the query dereferences it.
    return reader && db.QueryOne("SELECT 1 FROM items WHERE player = ? AND item = ?", {*reader, item});
}

ReaderHoldings ReaderRecords::Holdings() const
{
    ReaderHoldings holdings;
    const auto reader = Reader();
    if (!reader)
        return holdings;
    Database db(database_);
    for (const auto& row : db.Query("SELECT code, amount FROM currency WHERE player = ?", {*reader}))
        holdings.balances[row.Text(0)] = row.Integer(1);
    // The pattern keeps keys that begin with "story."; other user data stays out of the holdings.
    for (const auto& row :
         db.Query("SELECT key, value FROM user_data WHERE player = ? AND key LIKE 'story.%'", {*reader}))
        holdings.stories[row.Text(0)] = row.Text(1);
    return holdings;
}

} // namespace journeys
