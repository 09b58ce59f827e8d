/*
 * Draws icons as text: a name is looked up in a fixed table, turned into one UTF-8 character and
 * shown by a text component in the Material Icons typeface installed on the system. MakeIcon joins
 * these steps, and Icon wraps it for building later. For "back" and "forward" it also attaches a
 * DirectionalIcon, which swaps the two glyphs to suit the reading direction, at once and after
 * each language change. When the font is absent or the name unknown, the object is still made at
 * its layout size.
 */
#include "text/widgets/icon.h"

#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "text/engine/typeface.h"
#include "text/engine/ui_strings.h"
#include "text/widgets/layout.h"
#include "text/widgets/theme.h"

#include <algorithm>
#include <array>
#include <fontconfig/fontconfig.h>
#include <utility>

namespace quillmere::widgets
{
namespace
{
// The app's icon names and their glyphs in the Material Icons font.
constexpr std::pair<std::string_view, char32_t> Icons[] = {
    {"gem", 0xead5},         {"close", 0xe5cd},         {"back", 0xe5c4},        {"forward", 0xe5c8},
    {"play", 0xe037},        {"advert", 0xf06a},        {"offline", 0xe648},     {"cloud-off", 0xe2c1},
    {"retry", 0xe5d5},       {"language", 0xe894},      {"check", 0xe5ca},       {"check-circle", 0xe86c},
    {"info", 0xe88e},        {"warning", 0xe002},       {"error", 0xe000},       {"settings", 0xe8b8},
    {"home", 0xe88a},        {"star", 0xe838},          {"lock", 0xe897},        {"heart", 0xe87d},
    {"phone", 0xe32c},       {"share", 0xe80d},         {"book", 0xea19},        {"stories", 0xe666},
    {"translate", 0xe8e2},   {"notifications", 0xe7f4}, {"stand-in", 0xea3c},    {"inventory", 0xe8f9},
    {"pause", 0xe034},       {"wardrobe", 0xe41d},      {"search", 0xe8b6},      {"key", 0xe0da},
    {"leaderboard", 0xf20c}, {"group", 0xe7ef},         {"restart", 0xe042},     {"video", 0xe04b},
    {"like", 0xe8dc},        {"dislike", 0xe8db},       {"male", 0xe58e},        {"female", 0xe590},
    {"person", 0xe7fd},      {"expand-more", 0xe5cf},   {"expand-less", 0xe5ce},
};

// Through fontconfig's shared configuration, which the text's fallback fonts load too: reading it is the
// costly part.
std::string FindIconFont()
{
    // An empty path stands for every failure here, and IconTypeface turns it into a null typeface.
    if (!FcInit())
        return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Material Icons"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // Fontconfig answers with the closest font it has when the wanted one is absent. The family is
    // therefore compared first, or some ordinary text font would be taken for the icon font.
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == "Material Icons" &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    // The family and file strings belong to the match, so the path is copied out before the match
    // is destroyed.
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}
} // namespace

// Zero means an unknown name, which works because no icon in the table has that code.
char32_t IconCodePoint(std::string_view name)
{
    for (const auto& [icon, codePoint] : Icons)
        if (icon == name)
            return codePoint;
    return 0;
}

std::shared_ptr<Typeface> IconTypeface()
{
    // The search runs once per process and its result is kept even when empty, so a font installed
    // while the app runs is not noticed until a restart.
    static const std::string path = FindIconFont();
    if (path.empty())
    {
        static bool told = false;
        if (!std::exchange(told, true))
            engine::Log::Warning("The icon font Material Icons is not installed: icons are not drawn");
        return nullptr;
    }
    return Typeface::FromFile(path);
}

I18NText& MakeIcon(engine::RectTransform& parent, const std::string& name, float size, glm::vec4 colour)
{
    auto& rect = NewRect("Icon-" + name, parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Tall enough for the font's line, so that nothing of the glyph is cut.
    auto typeface = IconTypeface();
    float height = size;
    if (typeface)
    {
        FontMetrics metrics = typeface->Metrics(size);
        // Top is measured upwards as a negative number, so the subtraction adds the two extents.
        // With a size of 56, a top of -60 and a bottom of 6, the height becomes 66 while the width
        // stays 56.
        height = std::max(size, metrics.bottom - metrics.top);
    }
    rect.SetSizeDelta({size, height});
    auto& element = rect.Owner().AddComponent<engine::LayoutElement>();
    element.SetMinWidth(size);
    element.SetMinHeight(height);
    element.SetPreferredWidth(size);
    element.SetPreferredHeight(height);
    element.SetFlexibleWidth(0);
    element.SetFlexibleHeight(0);
    auto& label = rect.Owner().AddComponent<I18NText>();
    // The icon font is no language's: language switches leave it alone.
    label.SetReactive(false);
    label.SetRichText(false);
    label.SetRaycastTarget(false);
    label.SetTypeface(typeface);
    label.SetFontSize(size);
    label.SetLineHeightScale(1);
    label.SetAlignment(engine::Alignment::MiddleCentre);
    // A negative red is no real colour and asks for the theme's text colour.
    label.SetTextColour(colour.r < 0 ? CurrentTheme().colours.text : colour);
    label.SetText(IconText(name));
    if (name == "back" || name == "forward")
    {
        auto& arrow = rect.Owner().AddComponent<DirectionalIcon>();
        arrow.name = name;
        // Applied here as well as in Start, so the arrow already points the right way before the
        // component starts.
        arrow.Apply();
    }
    return label;
}

void DirectionalIcon::Start()
{
    if (auto* strings = engine::Port<UiStrings>::Get())
        subscription_ = strings->LanguageChanged().Subscribe([this](UiStrings&) { Apply(); });
    // Catches a language change that came between the creation of the icon and the subscription.
    Apply();
}

void DirectionalIcon::OnDestroy()
{
    // The subscribed callback holds a bare pointer to this component, so it must not outlive it.
    subscription_.Cancel();
}

void DirectionalIcon::Apply()
{
    auto* label = Owner().GetComponent<I18NText>();
    if (!label)
        return;
    // The choice starts from the stored name, not from the glyph now shown, so repeated calls give
    // the same result instead of flipping the arrow back and forth.
    std::string_view shown = name;
    if (RightToLeft())
        shown = name == "back" ? "forward" : name == "forward" ? "back" : std::string_view(name);
    label->SetText(IconText(shown));
}

std::string IconText(std::string_view name)
{
    std::string text;
    // The three-byte form holds for codes from 0x0800 to 0xFFFF, which covers the whole table; an
    // icon outside that range would need another form. For "gem", 0xEAD5 becomes EE AB 95. An
    // unknown name gives an empty text and a warning.
    if (char32_t code = IconCodePoint(name))
    {
        // UTF-8 of a code point in the Basic Multilingual Plane.
        text += char(0xE0 | (code >> 12));
        text += char(0x80 | ((code >> 6) & 0x3F));
        text += char(0x80 | (code & 0x3F));
    }
    else
        engine::Log::Warning("No icon named '" + std::string(name) + "'");
    return text;
}

Piece<I18NText> Icon(std::string name, float size, glm::vec4 colour)
{
    return Piece<I18NText>([name = std::move(name), size, colour](engine::RectTransform& parent) -> I18NText&
                           { return MakeIcon(parent, name, size, colour); });
}

} // namespace quillmere::widgets
