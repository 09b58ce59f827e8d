#pragma once

#include "backend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the backend's handlers share: the error codes of the wire, the reading of request members, time.
namespace quillmere::services::support
{
using Json = engine::JsonValue;
using View = engine::JsonView;

inline constexpr int kInvalidParams = 1000;
inline constexpr int kAccountNotFound = 1001;
inline constexpr int kLinkedAccountAlreadyClaimed = 1012;
inline constexpr int kItemNotFound = 1047;
inline constexpr int kWrongPrice = 1053;
inline constexpr int kInsufficientFunds = 1059;
inline constexpr int kNotAuthenticated = 1074;
inline constexpr int kInvalidSessionTicket = 1100;

ApiError BadRequest(std::string name, int code, std::string message);
ApiError InvalidParams(std::string message);
// A member's text, flag or whole number; empty, false or none when absent or of another kind.
std::string Text(View object, std::string_view key);
bool Flag(View object, std::string_view key);
std::optional<std::int64_t> Number(View object, std::string_view key);
// Seconds since 1970, and their ISO 8601 text in UTC.
std::int64_t Now();
std::string IsoTime(std::int64_t seconds);
} // namespace quillmere::services::support
