#pragma once

#include "engine/scene/component.h"

#include <functional>
#include <string>

namespace quillmere
{

// The system share sheet with a subject and a text, optionally aimed at the messenger app.
struct Sharing
{
    static void Share(const std::string& subject, const std::string& text);
    static void ShareToWhatsApp(const std::string& subject, const std::string& text);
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
