#pragma once

#include <cstdint>
#include <string>

namespace quillmere
{

// A culture for formatting numbers and dates, made from a culture name such as "en-US", "hi-IN" or
// "ar-EG". A name the platform does not know gives its nearest match, falling back to the root culture.
class CultureInfo
{
public:
    CultureInfo() : CultureInfo("") {}
    explicit CultureInfo(const std::string& name);

    // The name as given.
    const std::string& Name() const { return name_; }
    // The language's script runs right to left (Arabic, Hebrew, Urdu).
    bool IsRightToLeft() const { return rightToLeft_; }
    // The language's name in itself ("English", "हिन्दी", "العربية").
    std::string NativeName() const;
    // Digits grouped as the culture writes them, in its own numerals.
    std::string FormatInteger(std::int64_t value) const;
    // The full name of a month (1 to 12) followed by the year, as the culture writes it: "March 2024".
    std::string FormatMonthYear(int year, int month) const;
    // A day (month 1 to 12) written with a date pattern ("MMM, yyyy") in the culture's names and numerals.
    std::string FormatDate(const std::string& pattern, int year, int month, int day) const;

private:
    std::string name_;
    std::string icuName_;
    bool rightToLeft_ = false;
};

} // namespace quillmere
