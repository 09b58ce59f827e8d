/*
 * Appends timestamped JSON records to a file and trims its oldest lines when the next one would
 * not fit. Append builds the line, then MakeRoom decides from a cached byte count whether the file
 * must be rewritten before it is opened for appending. The count grows with each successful write;
 * a failure sets it to -1, which makes the next call measure the file again.
 */
#include "platform/local/bounded_json_lines.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/io/files.h"

#include <ctime>
#include <string>
#include <utility>

namespace quillmere
{
namespace
{
std::string UtcText()
{
    auto now = engine::Time::UtcNow();
    auto seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is negative for a clock set before 1970; the formatting below then writes 000.
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    auto length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis < 0 ? 0 : millis));
    return text;
}
} // namespace

BoundedJsonLines::BoundedJsonLines(std::filesystem::path path, std::int64_t limitBytes)
    : path_(std::move(path)),
      limit_(limitBytes < 2 ? 2 : limitBytes)
{
}

void BoundedJsonLines::Append(const engine::JsonValue& record)
{
    if (appending_)
        return;
    appending_ = true;
    auto line = engine::JsonValue::Object();
    line.Set("time", engine::JsonValue(std::string_view(UtcText())));
    if (record.View().IsObject())
        for (auto member : record.View().Members())
            line.Set(member.key, member.value.Copy());
    auto text = line.Dump() + "\n";

    auto bytes = static_cast<std::int64_t>(text.size());
    // Half the limit is the longest line accepted, newline included: 524288 bytes by default.
    // MakeRoom relies on this, as its unsigned budget would otherwise wrap to a huge number.
    if (bytes > limit_ / 2)
        engine::Log::Warning("[BoundedJsonLines] A record of " + std::to_string(bytes) +
                             " bytes is too long for " + path_.filename().string() + "; dropped.");
    else if (MakeRoom(bytes))
    {
        engine::FileWriter writer;
        auto status = writer.Open(path_, engine::FileWriter::Mode::Append);
        if (status)
            status = writer.Write(text);
        auto closed = writer.Close();
        if (status && !closed)
            status = closed;
        if (status)
            size_ += bytes;
        else
        {
            size_ = -1;
            engine::Log::Warning("[BoundedJsonLines] " + status.Error());
        }
    }
    appending_ = false;
}

bool BoundedJsonLines::MakeRoom(std::int64_t bytes)
{
    if (size_ < 0)
        size_ = std::max<std::int64_t>(0, engine::Files::Size(path_));
    if (size_ + bytes <= limit_)
        return true;

    auto old = engine::Files::ReadAll(path_);
    std::string kept;
    if (old)
    {
        // Keep the newest whole lines that fit in half the limit, less the line to come.
        const std::string& text = *old;
        // With a limit of 1000 and a new line of 100 bytes the budget is 400, so a text of 950
        // bytes is cut at byte 550 or later.
        auto budget = static_cast<std::size_t>(limit_ / 2 - bytes);
        std::size_t start = text.size() > budget ? text.size() - budget : 0;
        if (start > 0)
        {
            // The search starts one byte early so that a cut exactly at a line's start keeps that
            // line: with a newline at byte 549, start stays 550.
            auto newline = text.find('\n', start - 1);
            start = newline == std::string::npos ? text.size() : newline + 1;
        }
        kept = text.substr(start);
    }
    auto status = engine::Files::WriteAtomic(path_, kept);
    if (!status)
    {
        size_ = -1;
        engine::Log::Warning("[BoundedJsonLines] " + status.Error());
        return false;
    }
    size_ = static_cast<std::int64_t>(kept.size());
    return true;
}

} // namespace quillmere
