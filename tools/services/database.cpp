/*
 * Wraps one SQLite connection. Run, QueryOne and Transaction all end up in Query, which prepares a
 * statement, binds the parameters, steps it to the end and copies the rows out, so results outlive
 * the statement. SQLite failures there surface as std::runtime_error carrying SQLite's message and
 * the SQL text.
 */
#include "database.h"

#include <sqlite3.h>
#include <stdexcept>

namespace quillmere::services
{

struct Database::Handle
{
    sqlite3* db = nullptr;
};

std::string SqlRow::Text(int column) const
{
    // at() throws std::out_of_range for a column the row does not have.
    const SqlValue& value = values_.at(column);
    if (auto* text = std::get_if<std::string>(&value))
        return *text;
    if (auto* number = std::get_if<std::int64_t>(&value))
        return std::to_string(*number);
    return {};
}

std::int64_t SqlRow::Integer(int column) const
{
    const SqlValue& value = values_.at(column);
    if (auto* number = std::get_if<std::int64_t>(&value))
        return *number;
    // Text is converted by std::stoll, which throws when no number leads it; "12abc" gives 12.
    // NULL reads as 0.
    if (auto* text = std::get_if<std::string>(&value))
        return std::stoll(*text);
    return 0;
}

Database::Database(const std::filesystem::path& file) : handle_(new Handle)
{
    // SQLite normally hands back a connection even when opening fails, so the message is read from
    // it before it is closed. The destructor does not run for a constructor that throws, hence the
    // delete here.
    if (sqlite3_open(file.string().c_str(), &handle_->db) != SQLITE_OK)
    {
        std::string message = sqlite3_errmsg(handle_->db);
        sqlite3_close(handle_->db);
        delete handle_;
        throw std::runtime_error("Cannot open " + file.string() + ": " + message);
    }
    Run("PRAGMA journal_mode=WAL");
    // SQLite keeps this setting per connection, not in the file, so it is needed at every open.
    Run("PRAGMA foreign_keys=ON");
}

Database::~Database()
{
    sqlite3_close(handle_->db);
    delete handle_;
}

namespace
{
// Finalizes on every way out of Query, including a throw; SQLite accepts a null statement here.
struct Statement
{
    sqlite3_stmt* statement = nullptr;
    ~Statement() { sqlite3_finalize(statement); }
};

[[noreturn]] void Fail(sqlite3* db, const std::string& sql)
{
    throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
}
} // namespace

std::vector<SqlRow> Database::Query(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    sqlite3* db = handle_->db;
    Statement prepared;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &prepared.statement, nullptr) != SQLITE_OK)
        Fail(db, sql);
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        // SQLite numbers parameters from 1.
        const int index = static_cast<int>(i) + 1;
        int status = SQLITE_OK;
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        if (auto* number = std::get_if<std::int64_t>(&parameters[i]))
            status = sqlite3_bind_int64(prepared.statement, index, *number);
        else if (auto* text = std::get_if<std::string>(&parameters[i]))
            status = sqlite3_bind_text(prepared.statement, index, text->data(),
                                       static_cast<int>(text->size()), SQLITE_TRANSIENT);
        else
            status = sqlite3_bind_null(prepared.statement, index);
        if (status != SQLITE_OK)
            Fail(db, sql);
    }
    std::vector<SqlRow> rows;
    for (;;)
    {
        const int step = sqlite3_step(prepared.statement);
        if (step == SQLITE_DONE)
            break;
        if (step != SQLITE_ROW)
            Fail(db, sql);
        std::vector<SqlValue> values;
        const int columns = sqlite3_column_count(prepared.statement);
        for (int column = 0; column < columns; ++column)
        {
            switch (sqlite3_column_type(prepared.statement, column))
            {
            case SQLITE_NULL:
                values.emplace_back(nullptr);
                break;
            case SQLITE_INTEGER:
                values.emplace_back(
                    static_cast<std::int64_t>(sqlite3_column_int64(prepared.statement, column)));
                break;
            default:
            {
                // Floating-point values and blobs arrive here too, as text. The text is fetched
                // before the byte count because the fetch may convert the value and change its
                // length.
                const auto* text =
                    reinterpret_cast<const char*>(sqlite3_column_text(prepared.statement, column));
                values.emplace_back(
                    std::string(text ? text : "",
                                static_cast<std::size_t>(sqlite3_column_bytes(prepared.statement, column))));
            }
            }
        }
        rows.emplace_back(std::move(values));
    }
    return rows;
}

void Database::Run(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    Query(sql, parameters);
}

std::optional<SqlRow> Database::QueryOne(const std::string& sql, const std::vector<SqlValue>& parameters)
{
    auto rows = Query(sql, parameters);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

void Database::Transaction(const std::function<void()>& work)
{
    // Takes the write lock at once, so a busy database fails before the work starts. Transactions
    // do not nest: an inner BEGIN fails.
    Run("BEGIN IMMEDIATE");
    try
    {
        work();
        Run("COMMIT");
    }
    catch (...)
    {
        // Also reached when COMMIT itself fails.
        Run("ROLLBACK");
        throw;
    }
}

} // namespace quillmere::services
