/*
 * Builds a typeface from font bytes as linked FreeType, Cairo and HarfBuzz objects, and finds
 * system fonts through Fontconfig. The Match functions turn characters into a file and face index
 * for FromFile, which reads the file and hands it to FromBytes. Results are kept in static maps
 * that never drop an entry and take no lock, so callers must keep to one thread. The font
 * libraries read the bytes in place, so much of the code here is about keeping those bytes alive
 * and unmoved long enough.
 */
#include "text/engine/typeface.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "text/engine/typeface_internals.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <unicode/uscript.h>
#include <unordered_map>

namespace quillmere
{
namespace
{
// Started on first use and once only: after a failure the error is logged a single time and
// OpenFace gives null from then on.
FT_Library Library()
{
    static FT_Library library = []
    {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            engine::Log::Error("FreeType couldn't start; no text can be drawn.");
        return made;
    }();
    return library;
}

// Cairo tells user data apart by the key's address; its content doesn't matter.
const cairo_user_data_key_t faceKey{};

// Hands a FreeType face to a Cairo face, which frees it once Cairo has let it go.
cairo_font_face_t* WrapForCairo(FT_Face face, bool bold)
{
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (bold)
        cairo_ft_font_face_set_synthesize(cairoFace, CAIRO_FT_SYNTHESIZE_BOLD);
    if (cairo_font_face_set_user_data(cairoFace, &faceKey, face, [](void* f)
                                      { FT_Done_Face(static_cast<FT_Face>(f)); }) != CAIRO_STATUS_SUCCESS)
        FT_Done_Face(face);
    return cairoFace;
}

// FreeType reads `bytes` without copying them, so the vector's storage must neither move nor be
// freed while the face lives.
FT_Face OpenFace(const std::vector<std::uint8_t>& bytes, int index)
{
    FT_Face face = nullptr;
    if (!Library() || bytes.empty())
        return nullptr;
    if (FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), index, &face) != 0)
        return nullptr;
    // Metrics divides by units_per_EM, so a face without it, such as one with bitmaps only, is
    // turned away here.
    if (face->units_per_EM == 0 || face->num_glyphs <= 0)
    {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}
} // namespace

cairo_font_face_t* TypefaceInternals::CairoFace(bool bold)
{
    if (!bold)
        return cairoFace;
    if (!cairoBoldFace)
    {
        // Bold gets a FreeType face of its own because Cairo may return the same font face for the
        // same FreeType face, and the bold setting would then reach regular text as well.
        ftBoldFace = OpenFace(bytes, faceIndex);
        // If the second face can't be opened, regular glyphs stand in for bold. The extra
        // reference lets the destructor release both pointers without asking whether they are the
        // same face.
        cairoBoldFace = ftBoldFace ? WrapForCairo(ftBoldFace, true) : cairo_font_face_reference(cairoFace);
    }
    return cairoBoldFace;
}

TypefaceInternals::~TypefaceInternals()
{
    if (hbFont)
        hb_font_destroy(hbFont);
    if (hbFace)
        hb_face_destroy(hbFace);
    // The Cairo faces free the FreeType faces; their glyph caches may outlive this, so the bytes must too:
    // a FreeType face reads them while it lives.
    if (cairoBoldFace)
        cairo_font_face_destroy(cairoBoldFace);
    if (cairoFace)
        cairo_font_face_destroy(cairoFace);
}

Typeface::Typeface(std::unique_ptr<TypefaceInternals> internals) : internals_(std::move(internals)) {}

// Runs before internals_ is destroyed, while the Cairo faces still exist to take over the bytes.
// Moving the vector leaves its storage at the same address, so the pointers that FreeType and
// HarfBuzz hold into it stay valid.
Typeface::~Typeface()
{
    // Cairo keeps recently used fonts alive past their last reference; the bytes they read stay with them.
    // NOLINTNEXTLINE(bugprone-unhandled-exception-at-new): no memory here ends the program either way
    auto* held = new std::vector<std::uint8_t>(std::move(internals_->bytes));
    static const cairo_user_data_key_t bytesKey{};
    if (cairo_font_face_set_user_data(internals_->cairoFace, &bytesKey, held,
                                      [](void* b) { delete static_cast<std::vector<std::uint8_t>*>(b); }) !=
        CAIRO_STATUS_SUCCESS)
        delete held;
    // Where the regular face stands in for bold there is nothing to link, and a face holding a
    // reference to itself would never be freed.
    if (internals_->cairoBoldFace && internals_->cairoBoldFace != internals_->cairoFace)
    {
        // The bold face reads the same bytes: keep the regular face alive as long as it.
        static const cairo_user_data_key_t partnerKey{};
        cairo_font_face_t* partner = cairo_font_face_reference(internals_->cairoFace);
        if (cairo_font_face_set_user_data(internals_->cairoBoldFace, &partnerKey, partner, [](void* f)
                                          { cairo_font_face_destroy(static_cast<cairo_font_face_t*>(f)); }) !=
            CAIRO_STATUS_SUCCESS)
            cairo_font_face_destroy(partner);
    }
}

std::shared_ptr<Typeface> Typeface::FromBytes(std::span<const std::uint8_t> bytes, int faceIndex)
{
    auto internals = std::make_unique<TypefaceInternals>();
    internals->bytes.assign(bytes.begin(), bytes.end());
    internals->faceIndex = faceIndex;
    internals->ftFace = OpenFace(internals->bytes, faceIndex);
    if (!internals->ftFace)
        return nullptr;
    // From here the Cairo face owns ftFace, so nothing else may free it.
    internals->cairoFace = WrapForCairo(internals->ftFace, false);

    // The blob only points at the bytes and has no destroy callback, so their ownership stays with
    // the internals.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(internals->bytes.data()),
                                     static_cast<unsigned>(internals->bytes.size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    internals->hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // Drops only this function's reference; the HarfBuzz face holds its own.
    hb_blob_destroy(blob);
    hb_face_set_index(internals->hbFace, static_cast<unsigned>(faceIndex));
    hb_face_set_upem(internals->hbFace, internals->ftFace->units_per_EM);
    internals->hbFont = hb_font_create(internals->hbFace);
    // Must equal TextShaper::FontSizeScale, by which Shape divides: with 1024 here alone, all text
    // would be spaced twice as wide.
    hb_font_set_scale(internals->hbFont, 512, 512);
    hb_ot_font_set_funcs(internals->hbFont);
    return std::shared_ptr<Typeface>(new Typeface(std::move(internals)));
}

std::shared_ptr<Typeface> Typeface::FromFile(const std::filesystem::path& path, int faceIndex)
{
    static std::map<std::pair<std::string, int>, std::shared_ptr<Typeface>> loaded;
    // The path is compared as spelled, so two spellings of one file are loaded separately.
    auto key = std::make_pair(path.string(), faceIndex);
    if (auto found = loaded.find(key); found != loaded.end())
        return found->second;
    // Read whole, in one go: a font file is a few megabytes.
    auto bytes = engine::Files::ReadAll(path);
    if (!bytes)
        return nullptr;
    auto typeface =
        FromBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), faceIndex);
    // Only successes are kept, so a file that couldn't be read or opened is tried again at the
    // next call.
    if (typeface)
        loaded.emplace(key, typeface);
    return typeface;
}

void Typeface::PrepareSystemFonts()
{
    // Loads the Fontconfig configuration and font list; the FcInit calls in the Match functions
    // then find the work done.
    FcInit();
}

std::shared_ptr<Typeface> Typeface::MatchCharacter(char32_t character)
{
    static std::unordered_map<char32_t, std::shared_ptr<Typeface>> matched;
    if (auto found = matched.find(character); found != matched.end())
        return found->second;

    std::shared_ptr<Typeface> typeface;
    if (FcInit())
    {
        FcPattern* pattern = FcPatternCreate();
        // Among the fonts that have the character, prefer the Noto family of its script.
        UErrorCode status = U_ZERO_ERROR;
        UScriptCode script = uscript_getScript(static_cast<UChar32>(character), &status);
        std::string scriptFamily =
            std::string("Noto Sans ") + (U_SUCCESS(status) ? uscript_getName(script) : "");
        // Earlier families weigh more. For an Arabic letter the list is "Noto Sans Arabic", "Noto
        // Sans", "sans-serif"; a family that isn't installed simply gives way to the next.
        for (const char* family : {scriptFamily.c_str(), "Noto Sans", "sans-serif"})
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcCharSet* wanted = FcCharSetCreate();
        FcCharSetAddChar(wanted, character);
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        // Fontconfig requires both substitutions before matching: the first applies the user's
        // rules, the second fills in the properties left unset.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // Gives the closest font, which isn't bound to have the character; HasCharacter can tell.
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result))
        {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                // `file` points into `match`, so the font has to be loaded before the pattern is
                // destroyed.
                typeface = FromFile(reinterpret_cast<const char*>(file), index);
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(wanted);
        FcPatternDestroy(pattern);
    }
    if (!typeface)
        engine::Log::Error("No system font could be found to draw text.");
    // A null result is stored too, so a character without a font is searched for and logged once.
    matched.emplace(character, typeface);
    return typeface;
}

// Unlike MatchCharacter, it accepts only a font that has every character, and gives null without
// logging when there is none. The key is the string as given, so "ab" and "ba" are searched
// separately.
std::shared_ptr<Typeface> Typeface::MatchCharacters(const std::u32string& characters)
{
    static std::map<std::u32string, std::shared_ptr<Typeface>> matched;
    if (auto found = matched.find(characters); found != matched.end())
        return found->second;
    std::shared_ptr<Typeface> typeface;
    if (FcInit())
    {
        FcCharSet* wanted = FcCharSetCreate();
        for (char32_t character : characters)
            FcCharSetAddChar(wanted, character);
        FcPattern* pattern = FcPatternCreate();
        for (const char* family : {"Noto Sans", "sans-serif"})
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // The best-liked font that has them all.
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result))
        {
            // The sort is asked not to trim, because trimming drops fonts that add no character to
            // those before them: after one font with "a" and another with "b", a font with both
            // would be lost. A file that fails to load leaves `typeface` null, so the search moves
            // on.
            for (int i = 0; i < fonts->nfont && !typeface; ++i)
            {
                FcCharSet* has = nullptr;
                FcChar8* file = nullptr;
                int index = 0;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch ||
                    !FcCharSetIsSubset(wanted, has) ||
                    FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                    continue;
                FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
                typeface = FromFile(reinterpret_cast<const char*>(file), index);
            }
            FcFontSetDestroy(fonts);
        }
        FcPatternDestroy(pattern);
        FcCharSetDestroy(wanted);
    }
    matched.emplace(characters, typeface);
    return typeface;
}

bool Typeface::HasCharacter(char32_t character) const
{
    // FreeType gives index 0, the missing glyph, for a character the font doesn't map.
    return internals_->ftFace && FT_Get_Char_Index(internals_->ftFace, character) != 0;
}

int Typeface::FaceIndex() const
{
    return internals_->faceIndex;
}

int Typeface::UnitsPerEm() const
{
    return internals_->ftFace->units_per_EM;
}

std::string Typeface::FamilyName() const
{
    const char* name = internals_->ftFace->family_name;
    // FreeType leaves the name null for fonts that carry none.
    return name ? name : "";
}

FontMetrics Typeface::Metrics(float size) const
{
    FT_Face face = internals_->ftFace;
    float scale = size / static_cast<float>(face->units_per_EM);
    FontMetrics metrics;
    // FreeType's y grows upwards, so the signs are turned. With 1000 units per em, size 20 and a
    // box from -200 to 900, top is -18 and bottom is 4.
    metrics.top = -static_cast<float>(face->bbox.yMax) * scale;
    metrics.bottom = -static_cast<float>(face->bbox.yMin) * scale;
    // The descender is normally negative: height 1200, ascender 800 and descender -200 leave a gap
    // of 200, a leading of 4 at size 20. A height below the sum gives 0.
    float gap = static_cast<float>(face->height - (face->ascender - face->descender));
    metrics.leading = std::max(gap, 0.0f) * scale;
    return metrics;
}

} // namespace quillmere
