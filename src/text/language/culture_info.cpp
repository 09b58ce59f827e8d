/*
 * Formats numbers, dates and language names through ICU. The constructor resolves the culture name
 * once and keeps ICU's own name for the locale; the formatting methods rebuild the locale and a
 * fresh formatter from it at each call, so no ICU object is held between calls. When ICU reports a
 * failure, numbers and dates come out in plain digits instead.
 */
#include "text/language/culture_info.h"

#include <memory>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace quillmere
{
namespace
{
std::string Utf8(const icu::UnicodeString& text)
{
    std::string out;
    text.toUTF8String(out);
    return out;
}
} // namespace

CultureInfo::CultureInfo(const std::string& name) : name_(name)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(name, status);
    // An unusable tag becomes the root locale, so construction still succeeds and name_ keeps what
    // was given.
    if (U_FAILURE(status) || locale.isBogus())
        locale = icu::Locale::getRoot();
    icuName_ = locale.getName();
    rightToLeft_ = locale.isRightToLeft();
}

std::string CultureInfo::NativeName() const
{
    icu::Locale locale(icuName_.c_str());
    icu::Locale language(locale.getLanguage());
    icu::UnicodeString name;
    // The language is both what is named and the language it is named in: "fr-CA" gives
    // "français".
    language.getDisplayLanguage(language, name);
    return Utf8(name);
}

std::string CultureInfo::FormatInteger(std::int64_t value) const
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(
        icu::NumberFormat::createInstance(icu::Locale(icuName_.c_str()), status));
    if (U_FAILURE(status) || !format)
        return std::to_string(value);
    icu::UnicodeString text;
    format->format(static_cast<int64_t>(value), text);
    return Utf8(text);
}

std::string CultureInfo::FormatMonthYear(int year, int month) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(icuName_.c_str());
    std::unique_ptr<icu::DateTimePatternGenerator> patterns(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    // Checked before patterns is used, because a failed createInstance gives no generator to call.
    if (U_FAILURE(status))
        return std::to_string(year) + "-" + std::to_string(month);
    // "MMMMy" is a skeleton, not a pattern: it asks for full month and year, and the generator
    // supplies the locale's order and punctuation.
    icu::UnicodeString pattern = patterns->getBestPattern("MMMMy", status);
    icu::SimpleDateFormat format(pattern, locale, status);
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    // ICU calls do nothing once status holds a failure, so this one check covers the pattern, the
    // formatter and the calendar.
    if (U_FAILURE(status))
        return std::to_string(year) + "-" + std::to_string(month);
    format.setTimeZone(*icu::TimeZone::getGMT());
    calendar->clear();
    // ICU counts months from 0, so March (3) is set as 2. The 15th stays clear of the month's
    // edges.
    calendar->set(year, month - 1, 15);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.format(calendar->getTime(status), text, position);
    return U_SUCCESS(status) ? Utf8(text) : std::to_string(year) + "-" + std::to_string(month);
}

std::string CultureInfo::FormatDate(const std::string& pattern, int year, int month, int day) const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale(icuName_.c_str());
    icu::SimpleDateFormat format(icu::UnicodeString::fromUTF8(pattern), locale, status);
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
    if (U_FAILURE(status))
        return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
    // The formatter must use the calendar's zone. clear() leaves the time at midnight GMT, which a
    // zone west of it would print as the previous day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    calendar->clear();
    calendar->set(year, month - 1, day);
    icu::UnicodeString text;
    icu::FieldPosition position;
    format.format(calendar->getTime(status), text, position);
    return U_SUCCESS(status) ? Utf8(text)
                             : std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

} // namespace quillmere
