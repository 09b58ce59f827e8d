#include "core/sharing/sharing.h"

#include "core/analytics/analytics.h"
#include "core/catalogue/raw_sprite.h"
#include "core/logging/smart_debug.h"
#include "core/ports/login_state.h"
#include "core/settings/settings.h"
#include "core/sharing/pasteling.h"
#include "engine/base/port.h"
#include "engine/io/guid.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "platform/platform.h"
#include "platform/system_services.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace quillmere
{

namespace
{
constexpr const char* WhatsAppPackage = "com.whatsapp";

std::string Describe(const engine::Rect& uv)
{
    char text[96];
    std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", uv.min.x, uv.min.y,
                  uv.Width(), uv.Height());
    return text;
}

// Folds "no login service" and "not authenticated yet" into one null, so callers test a single
// pointer.
LoginState* LoggedIn()
{
    auto* login = engine::Port<LoginState>::Get();
    return login && login->IsAuthenticatedWithBackend() ? login : nullptr;
}
} // namespace

void Sharing::Share(const std::string& subject, const std::string& text)
{
    Platform::System().Share({.subject = subject, .text = text});
}

void Sharing::ShareToWhatsApp(const std::string& subject, const std::string& text)
{
    Platform::System().Share({.subject = subject, .text = text, .targetPackage = WhatsAppPackage});
}

void Sharing::Share(const std::string& subject, const std::string& text, const RawSprite& sprite)
{
    // Logged before the picture is made, so the event counts attempts, including those that end
    // without a share sheet. The overloads without a picture log no event.
    Analytics::LogEvent("share");
    SharePicture(subject, text, sprite, std::nullopt);
}

void Sharing::ShareToWhatsApp(const std::string& subject, const std::string& text, const RawSprite& sprite)
{
    Analytics::LogEvent("share_whatsapp");
    SmartDebug::Log("Share to WhatsApp (" + subject + ", " + text + ", " + Describe(sprite.UvRect()) + ")");
    SharePicture(subject, text, sprite, WhatsAppPackage);
}

void Sharing::SharePicture(const std::string& subject, const std::string& text, const RawSprite& sprite,
                           const std::optional<std::string>& targetPackage)
{
    // Stays empty both when no picture could be cut out and when the file could not be written, so
    // the one test below covers both failures.
    std::optional<std::string> path;
    if (auto picture = GetSpriteTexture(sprite))
        path = CacheImageForSharing(*picture);
    if (!path)
        return;
    if (targetPackage)
        SmartDebug::Log("Sharing");
    Platform::System().Share(
        {.subject = subject, .text = text, .filePath = path, .targetPackage = targetPackage});
}

std::shared_ptr<engine::Texture> Sharing::GetSpriteTexture(const RawSprite& sprite)
{
    const auto texture = sprite.Texture();
    if (!texture)
        return nullptr;
    const glm::vec2 size(texture->Size());
    const engine::Rect uv = sprite.UvRect();
    // Turns the 0 to 1 coordinates into whole pixels. On a 256 x 128 texture, a region at (0.5,
    // 0.25) of size 0.25 x 0.5 gives x 128, y 32, width 64 and height 64. A region starting at the
    // right edge gets x 256, which leaves width 0 and is refused below.
    const int x = std::clamp(int(uv.min.x * size.x), 0, texture->Width());
    const int y = std::clamp(int(uv.min.y * size.y), 0, texture->Height());
    const int width = std::min(int(uv.Width() * size.x), texture->Width() - x);
    const int height = std::min(int(uv.Height() * size.y), texture->Height() - y);
    if (width <= 0 || height <= 0)
    {
        SmartDebug::LogError("[Sharing.GetSpriteTexture] The sprite " + Describe(uv) + " holds no pixel.");
        return nullptr;
    }
    // Reading the whole texture serves compressed textures too, which are drawn to be read.
    const engine::Image whole = texture->ReadPixels();
    engine::Image region{.width = width, .height = height, .alpha = whole.alpha};
    region.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    // Copies row by row because the region's rows are not adjacent in the whole image, with four
    // values to a pixel. In the example above, row 0 starts at (32 * 256 + 128) * 4 = 33280. The
    // clamping above keeps each row inside the source.
    for (int row = 0; row < height; ++row)
        std::copy_n(whole.pixels.begin() + (std::ptrdiff_t(y + row) * whole.width + x) * 4,
                    std::size_t(width) * 4, region.pixels.begin() + std::ptrdiff_t(row) * width * 4);
    return engine::Texture::FromImage(region);
}

std::optional<std::string> Sharing::CacheImageForSharing(const engine::Texture& texture)
{
    // A fresh GUID for each picture keeps a new share from overwriting a file that another app may
    // still be reading.
    const auto path =
        std::filesystem::path(Platform::System().TemporaryCachePath()) / (engine::Guid::New() + ".png");
    if (!engine::SavePng(texture.ReadPixels(), path))
        return std::nullopt;
    return path.string();
}

void CopyrightText::Start()
{
    StartRoutine(WaitForLogin());
}

engine::Routine CopyrightText::WaitForLogin()
{
    co_await engine::WaitUntil{[] { return LoggedIn() != nullptr; }};
    // Tested only after the wait, so the label may set its callback at any time before the login
    // completes.
    if (setText)
        // The label's markup has no size tag: the sign is set in the label's own size.
        setText("\u00A9 Quillmere. All rights reserved.\n" + LoggedIn()->PlayerId() + " (" +
                Settings::Version() + ")");
}

void CopyrightText::OnCopyrightTextClicked()
{
    if (auto* login = LoggedIn())
        Pasteling::SetText("Your ID:{0} copied to clipboard.", login->PlayerId());
}

void AppleSignIn::Awake()
{
    // Removes the whole owning object, not just this component.
    engine::GameObject::Destroy(Owner());
}

} // namespace quillmere
