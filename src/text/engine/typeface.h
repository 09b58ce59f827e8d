#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace quillmere
{

// A font's vertical measures at a size, y down: `top` is negative (the highest any glyph reaches above the
// baseline), `bottom` positive, `leading` the gap the font asks for between lines.
struct FontMetrics
{
    float top = 0;
    float bottom = 0;
    float leading = 0;
};

struct TypefaceInternals;

// One face of a font file, ready for shaping and drawing. Shared by the labels that use it; main thread
// only. The font bytes are held for the typeface's life.
class Typeface
{
public:
    // Face 0 of font-file bytes; null when the bytes are no usable font (the caller falls back).
    static std::shared_ptr<Typeface> FromBytes(std::span<const std::uint8_t> bytes, int faceIndex = 0);
    // A font file, read once and kept for later calls; null when it is missing or no font.
    static std::shared_ptr<Typeface> FromFile(const std::filesystem::path& path, int faceIndex = 0);
    // The system font that best draws `character` (the platform's fallback); null only when the system
    // has no font at all.
    static std::shared_ptr<Typeface> MatchCharacter(char32_t character);
    // The system font that has every one of the characters (for text that one face must draw whole); null
    // when no system font has them all.
    static std::shared_ptr<Typeface> MatchCharacters(const std::u32string& characters);
    // Reads the system's font configuration, the costly first step of the first match. Safe on any thread, so
    // that it can be done while the main thread waits for something else.
    static void PrepareSystemFonts();

    bool HasCharacter(char32_t character) const;

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    int FaceIndex() const;
    int UnitsPerEm() const;
    std::string FamilyName() const;
    FontMetrics Metrics(float size) const;

    TypefaceInternals& Internals() const { return *internals_; }

private:
    explicit Typeface(std::unique_ptr<TypefaceInternals> internals);
    std::unique_ptr<TypefaceInternals> internals_;
};

} // namespace quillmere
