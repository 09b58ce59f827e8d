#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Texture;
}

namespace quillmere
{

class RawSprite;

// The system share sheet with a subject and a text, optionally with a picture cut out of a sprite and
// optionally aimed at the messenger app. A picture share logs the analytics event "share" or
// "share_whatsapp" first; a picture that cannot be cut out or written ends the share, and nothing is shown.
class Sharing
{
public:
    static void Share(const std::string& subject, const std::string& text);
    static void Share(const std::string& subject, const std::string& text, const RawSprite& sprite);
    static void ShareToWhatsApp(const std::string& subject, const std::string& text);
    static void ShareToWhatsApp(const std::string& subject, const std::string& text, const RawSprite& sprite);

    // A new texture holding the sprite's region of its texture (the region's pixel size truncated, and kept
    // inside the texture); none when no pixel is left.
    static std::shared_ptr<engine::Texture> GetSpriteTexture(const RawSprite& sprite);
    // Writes the texture as "<new GUID>.png" in the temporary cache folder and answers the path; none, with
    // an error line, when it cannot be written. The files stay there.
    static std::optional<std::string> CacheImageForSharing(const engine::Texture& texture);

private:
    static void SharePicture(const std::string& subject, const std::string& text, const RawSprite& sprite,
                             const std::optional<std::string>& targetPackage);
};

// The ownership label: the notice, the player id and the app version once logged in; a tap copies the id.
// The label itself is a text widget of a later folder, reached through `setText`.
class CopyrightText : public engine::Component
{
public:
    std::function<void(const std::string&)> setText;

    void Start() override;
    void OnCopyrightTextClicked();

private:
    engine::Routine WaitForLogin();
};

// This platform offers no Apple sign-in: the button removes itself.
class AppleSignIn : public engine::Component
{
public:
    void Awake() override;
};

} // namespace quillmere
