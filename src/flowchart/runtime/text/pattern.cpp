/*
 * Wraps one compiled PCRE2 expression: the constructor compiles it, and the searches reuse that
 * code until the destructor frees it. FindAll matches from a moving byte offset and copies the
 * captured groups out, so they outlive PCRE2's match data, while offsets and lengths still refer
 * to the caller's text.
 */
#include "flowchart/runtime/text/pattern.h"

// Must come before pcre2.h, which uses it to map the generic pcre2_ names onto the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <stdexcept>

namespace verdel
{

struct Pattern::Impl
{
    pcre2_code* code = nullptr;
};

Pattern::Pattern(std::string_view expression) : impl_(std::make_unique<Impl>())
{
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // Text that is not valid UTF-8 is still scanned (as bytes would be) instead of failing the match.
    impl_->code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(),
                      PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &errorOffset, nullptr);
    if (!impl_->code)
        throw std::invalid_argument("Bad pattern: " + std::string(expression));
}

Pattern::~Pattern()
{
    pcre2_code_free(impl_->code);
}

int Pattern::GroupNumber(std::string_view name) const
{
    // The copy supplies the terminating zero PCRE2 needs, which a string_view need not have. An
    // unknown name gives a negative error code, returned as 0.
    const int number = pcre2_substring_number_from_name(
        impl_->code, reinterpret_cast<PCRE2_SPTR>(std::string(name).c_str()));
    return number > 0 ? number : 0;
}

std::vector<Pattern::Match> Pattern::FindAll(std::string_view text) const
{
    std::vector<Match> matches;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(impl_->code, nullptr);
    std::uint32_t groupCount = 0;
    pcre2_pattern_info(impl_->code, PCRE2_INFO_CAPTURECOUNT, &groupCount);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::size_t start = 0;
    // Including the end position lets an empty match there be found; stepping past it then ends
    // the loop.
    while (start <= text.size())
    {
        const int result = pcre2_match(impl_->code, subject, text.size(), start, 0, data, nullptr);
        if (result < 0)
            break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        Match match{ovector[0], ovector[1] - ovector[0], {}};
        for (std::uint32_t group = 1; group <= groupCount; ++group)
        {
            // The ovector holds start and end pairs, so group 2 sits at indexes 4 and 5. Unset
            // groups still get an entry, which keeps group n at groups[n - 1].
            const std::size_t at = 2 * std::size_t{group};
            if (int(group) < result && ovector[at] != PCRE2_UNSET)
                match.groups.emplace_back(
                    std::string(text.substr(ovector[at], ovector[at + 1] - ovector[at])));
            else
                match.groups.emplace_back(std::nullopt);
        }
        matches.push_back(std::move(match));
        std::size_t next = ovector[1];
        if (ovector[1] == ovector[0])
        {
            // Step over one whole UTF-8 character.
            next = ovector[1] + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
        }
        start = next;
    }
    pcre2_match_data_free(data);
    return matches;
}

} // namespace verdel
