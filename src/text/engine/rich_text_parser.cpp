/*
 * Scans text line by line, gathering plain characters in a pending buffer that becomes a segment
 * whenever the open tags are about to change or the line ends. Both public Parse overloads feed
 * their lines in order to one Parse object, whose open tags live on between lines. Each segment
 * gets a copy of those tags and passes through the registered processors before it joins the
 * output. The processor table is shared by all parses.
 */
#include "text/engine/rich_text_parser.h"

#include "engine/base/log.h"
#include "text/engine/utf8_reader.h"

#include <map>
#include <unicode/uchar.h>

namespace quillmere
{
namespace
{
std::map<std::string, RichTextParser::Processor, std::less<>>& Processors()
{
    // Built on first use, so a registration made while other static objects are being set up still
    // finds the table.
    static std::map<std::string, RichTextParser::Processor, std::less<>> processors;
    return processors;
}

bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

bool IsIndic(char32_t c)
{
    return c >= 0x0901 && c <= 0x09FE;
}

// The state of one parse: what is pending, the open tags (innermost last) and where lines start.
class Parse
{
public:
    Parse(bool richText, std::vector<TextSegment>& out) : rich_(richText), out_(out) {}

    // Each helper returns the index at which scanning goes on. A line that yields no text adds no
    // segment.
    void Line(std::string_view line, std::size_t lineOffset)
    {
        lineFresh_ = true;
        pending_.clear();
        pendingStart_ = lineOffset;
        std::size_t at = 0;
        while (at < line.size())
        {
            char c = line[at];
            if (rich_ && c == '\\')
                at = Escaped(line, at, lineOffset);
            else if (rich_ && c == '{' && at + 1 < line.size() && line[at + 1] == '/')
                at = Closing(line, at, lineOffset);
            else if (rich_ && c == '{')
                at = Opening(line, at, lineOffset);
            else
                at = Character(line, at, lineOffset);
        }
        if (!pending_.empty())
            Take();
    }

private:
    std::size_t Escaped(std::string_view line, std::size_t at, std::size_t lineOffset)
    {
        // A backslash that ends the line escapes nothing and is dropped.
        if (at + 1 >= line.size())
            return line.size();
        // An escape that opens a segment gives it the offset of the backslash. Whatever follows is
        // plain text: a backslash before 'n' gives an 'n'.
        MarkStart(at, lineOffset);
        auto next = utf8::Next(line, at + 1);
        AppendCodePoint(line, at + 1, next);
        return at + 1 + next.length;
    }

    std::size_t Closing(std::string_view line, std::size_t at, std::size_t lineOffset)
    {
        std::size_t end = line.find('}', at);
        if (end == std::string_view::npos)
            return Literal(line, at, lineOffset);
        std::size_t i = at + 2;
        while (i < end && IsBlank(line[i]))
            ++i;
        std::string name = LetterRun(line, i, end);
        // Only the innermost written tag can be closed: in "{b}{i}x{/b}" that is i, so "{/b}"
        // becomes text and both tags stay open.
        FormattingTag* innermost = InnermostWritten();
        if (innermost && innermost->name == name)
        {
            // Taken while the tag is still open, so the text before the closing tag carries it.
            if (!pending_.empty())
                Take();
            open_.erase(open_.begin() + (innermost - open_.data()));
        }
        else
        {
            MarkStart(at, lineOffset);
            AppendSanitised(line.substr(at, end + 1 - at));
        }
        return end + 1;
    }

    std::size_t Opening(std::string_view line, std::size_t at, std::size_t lineOffset)
    {
        std::size_t end = line.find('}', at);
        if (end == std::string_view::npos)
            return Literal(line, at, lineOffset);
        std::size_t i = at + 1;
        while (i < end && IsBlank(line[i]))
            ++i;
        FormattingTag tag;
        // Names are letters only: "{h1}" opens h, and an argument counts only if '=' follows the
        // name at once.
        tag.name = LetterRun(line, i, end);
        i += tag.name.size();
        if (i < end && line[i] == '=')
            tag.args =
                FormattingTag::Arguments{{"default", utf8::Sanitised(line.substr(i + 1, end - i - 1))}};
        // Text gathered so far belongs to the outer tags, so it goes out before the new one opens.
        // Adjacent tags find nothing pending: "{b}{i}x" gives one segment with both.
        if (!pending_.empty())
            Take();
        open_.push_back(std::move(tag));
        return end + 1;
    }

    // A tag cut off by the end of its line is shown as written.
    std::size_t Literal(std::string_view line, std::size_t at, std::size_t lineOffset)
    {
        MarkStart(at, lineOffset);
        AppendSanitised(line.substr(at));
        return line.size();
    }

    std::size_t Character(std::string_view line, std::size_t at, std::size_t lineOffset)
    {
        auto decoded = utf8::Next(line, at);
        // The split opens an implicit tag named after the run, which stays open to the end of the
        // parse, as no closing tag can match it. The text before it is taken first and so goes
        // without it. With nothing pending, no split is needed.
        if (IsIndic(decoded.codePoint) && !metIndic_)
        {
            metIndic_ = true;
            if (!pending_.empty())
            {
                FormattingTag split;
                split.name = IndicRun(line, at);
                split.implicit = true;
                Take();
                open_.push_back(std::move(split));
            }
        }
        MarkStart(at, lineOffset);
        AppendCodePoint(line, at, decoded);
        return at + decoded.length;
    }

    void MarkStart(std::size_t at, std::size_t lineOffset)
    {
        if (pending_.empty())
            pendingStart_ = lineOffset + at;
    }

    void AppendCodePoint(std::string_view line, std::size_t at, utf8::Decoded decoded)
    {
        // A real U+FFFD takes three bytes in UTF-8, so a length of one tells a malformed byte,
        // which is replaced rather than copied.
        if (decoded.codePoint == utf8::Replacement && decoded.length == 1)
            utf8::Append(pending_, utf8::Replacement);
        else
            pending_.append(line.substr(at, decoded.length));
    }

    void AppendSanitised(std::string_view text) { pending_ += utf8::Sanitised(text); }

    static std::string LetterRun(std::string_view line, std::size_t from, std::size_t end)
    {
        std::string name;
        for (std::size_t i = from; i < end && IsAsciiLetter(line[i]); ++i)
            name += static_cast<char>(line[i] | 0x20);
        return name;
    }

    static std::string IndicRun(std::string_view line, std::size_t from)
    {
        std::string name;
        for (std::size_t i = from; i < line.size();)
        {
            auto d = utf8::Next(line, i);
            if (!u_isalpha(static_cast<UChar32>(d.codePoint)))
                break;
            utf8::Append(name, static_cast<char32_t>(u_tolower(static_cast<UChar32>(d.codePoint))));
            i += d.length;
        }
        return name;
    }

    FormattingTag* InnermostWritten()
    {
        for (auto it = open_.rbegin(); it != open_.rend(); ++it)
            if (!it->implicit)
                return &*it;
        return nullptr;
    }

    void Take()
    {
        TextSegment segment;
        segment.text = std::move(pending_);
        segment.forceNewline = lineFresh_;
        segment.sourceOffset = pendingStart_;
        lineFresh_ = false;
        pending_.clear();
        // Reversed, so tags run from innermost to outermost and a search from the front meets the
        // nearest first.
        segment.SetTags({open_.rbegin(), open_.rend()});
        const auto& processors = Processors();
        if (!processors.empty())
        {
            // Processors may add tags: the length is read again at every step, so those are visited too.
            for (std::size_t i = 0; i < segment.Tags().size(); ++i)
            {
                // A copy, since a processor that adds tags may move the storage a reference would
                // point into.
                FormattingTag tag = segment.Tags()[i];
                if (auto found = processors.find(tag.name); found != processors.end())
                    found->second(tag, segment);
            }
        }
        out_.push_back(std::move(segment));
    }

    bool rich_;
    std::vector<TextSegment>& out_;
    std::vector<FormattingTag> open_;
    std::string pending_;
    std::size_t pendingStart_ = 0;
    bool metIndic_ = false;
    // True until the line's first segment is taken, which alone gets forceNewline.
    bool lineFresh_ = true;
};

std::vector<TextSegment> Empty()
{
    std::vector<TextSegment> one(1);
    return one;
}
} // namespace

std::vector<TextSegment> RichTextParser::Parse(std::string_view text, bool richText)
{
    if (text.empty())
        return Empty();
    std::vector<TextSegment> out;
    // Inside this member function the bare name Parse means the function, so the type needs the
    // class keyword.
    class Parse parse(richText, out);
    std::size_t start = 0;
    // start may equal the size: text ending in "\n" has one more, empty line. Offsets count the
    // original bytes: in "ab\r\ncd" the first line is bytes 0 and 1, and the next starts at 4. A
    // '\r' that ends the text without "\n" stays in it.
    while (start <= text.size())
    {
        std::size_t newline = text.find('\n', start);
        std::size_t end = newline == std::string_view::npos ? text.size() : newline;
        std::size_t lineEnd =
            end > start && text[end - 1] == '\r' && newline != std::string_view::npos ? end - 1 : end;
        parse.Line(text.substr(start, lineEnd - start), start);
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return out;
}

std::vector<TextSegment> RichTextParser::Parse(std::span<const std::string> lines, bool richText)
{
    if (lines.empty() || (lines.size() == 1 && lines[0].empty()))
        return Empty();
    std::vector<TextSegment> out;
    class Parse parse(richText, out);
    std::size_t offset = 0;
    for (const auto& line : lines)
    {
        parse.Line(line, offset);
        // Counts one byte for each line end, as if the lines were joined by "\n".
        offset += line.size() + 1;
    }
    return out;
}

void RichTextParser::RegisterRichTextProcessor(const std::string& tag, Processor processor)
{
    auto& processors = Processors();
    if (processors.contains(tag))
    {
        engine::Log::Error(
            "[RichTextParser.RegisterRichTextProcessor] There is an existing processor for tag '" + tag +
            "', skipping.");
        return;
    }
    processors.emplace(tag, std::move(processor));
}

void RichTextParser::ClearProcessors()
{
    Processors().clear();
}

} // namespace quillmere
