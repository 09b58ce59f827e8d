/*
 * Applies ICU's Unicode rules to UTF-8 text: whole strings are converted to UTF-16 for comparing
 * and lowering, while the blank test walks the code points in place.
 */
#include "flowchart/runtime/text_rules.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace verdel
{
namespace
{
icu::UnicodeString Wide(std::string_view text)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), std::int32_t(text.size())));
}
} // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    // Folding can change lengths, so "STRASSE" equals "straße"; comparing sizes first would be
    // wrong.
    return Wide(a).caseCompare(Wide(b), U_FOLD_CASE_DEFAULT) == 0;
}

std::string ToLower(std::string_view text)
{
    std::string lower;
    // The root locale keeps the result independent of the user's language; Turkish rules would
    // lower "I" to a dotless letter.
    Wide(text).toLower(icu::Locale::getRoot()).toUTF8String(lower);
    return lower;
}

bool IsBlank(std::string_view text)
{
    std::int32_t at = 0;
    const auto length = std::int32_t(text.size());
    while (at < length)
    {
        UChar32 c;
        // NOLINTNEXTLINE(bugprone-inc-dec-in-conditions): ICU's step; its && orders the reads
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(text.data()), at, length, c);
        // Ill-formed UTF-8 yields a negative c and counts as content, not as blank.
        if (c < 0 || !u_isUWhiteSpace(c))
            return false;
    }
    return true;
}

} // namespace verdel
