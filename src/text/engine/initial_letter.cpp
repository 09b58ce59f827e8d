/*
 * Finds the first alphabetic code point with ICU, extends it to the end of its character cluster
 * and upper-cases the result. Indices count UTF-16 units, so moveIndex32 does the stepping to keep
 * surrogate pairs whole.
 */
#include "text/engine/initial_letter.h"

#include <memory>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace quillmere
{

std::string InitialLetter(std::string_view name)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name));
    int32_t start = 0;
    while (start < text.length() && !u_isalpha(text.char32At(start)))
        start = text.moveIndex32(start, 1);
    if (start >= text.length())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // The single code point stands as the answer if ICU gives no iterator or no later boundary.
    int32_t end = text.moveIndex32(start, 1);
    if (U_SUCCESS(status) && characters)
    {
        characters->setText(text);
        const int32_t next = characters->following(start);
        if (next != icu::BreakIterator::DONE && next > start)
            end = next;
    }
    icu::UnicodeString letter(text, start, end - start);
    letter.toUpper(icu::Locale::getRoot());
    std::string out;
    letter.toUTF8String(out);
    return out;
}

} // namespace quillmere
