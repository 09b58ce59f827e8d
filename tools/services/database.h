#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace quillmere::services
{

// A value bound to a statement's parameter or read from a column.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

// One row of a query, by column index.
class SqlRow
{
public:
    explicit SqlRow(std::vector<SqlValue> values) : values_(std::move(values)) {}
    std::string Text(int column) const;
    std::int64_t Integer(int column) const;
    bool IsNull(int column) const { return std::holds_alternative<std::nullptr_t>(values_.at(column)); }

private:
    std::vector<SqlValue> values_;
};

// A SQLite file. Every value from outside goes in as a bound parameter; statements are fixed texts.
// Not thread-safe: the caller serialises use.
class Database
{
public:
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Throws std::runtime_error on failure.
    void Run(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    std::optional<SqlRow> QueryOne(const std::string& sql, const std::vector<SqlValue>& parameters = {});
    // Runs `work` in one transaction: wholly applied, or (when it throws) not at all.
    void Transaction(const std::function<void()>& work);

private:
    struct Handle;
    Handle* handle_;
};

} // namespace quillmere::services
