/*
 * Declares the camera and window commands with the fields a story can set on them. The field
 * initialisers are the values a newly made command starts with, and each Describe registers those
 * fields by name.
 */
#pragma once

#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/color.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/game_object_data.h"

#include <glm/vec2.hpp>
#include <memory>

namespace verdel
{

class CameraManager;
// The runtime manager's camera manager; none once it has gone.
CameraManager* Cameras();

// With its defaults it fades the screen to opaque black in one second and holds the block until
// that is done.
class FadeScreen : public Command
{
public:
    void OnEnter() override;
    float duration = 1;
    float targetAlpha = 1;
    bool waitUntilFinished = true;
    Color fadeColor{{0, 0, 0, 1}};
    std::shared_ptr<engine::Sprite> fadeTexture;
    static void Describe(engine::Type<FadeScreen>& type);
};

// The view is the View component on `targetView`; the camera, the one on `targetCamera`, else the main one.
class FadeToView : public Command
{
public:
    void OnEnter() override;
    float duration = 1;
    bool fadeOut = true;
    GameObjectData targetView;
    bool waitUntilFinished = true;
    Color fadeColor{{0, 0, 0, 1}};
    std::shared_ptr<engine::Sprite> fadeTexture;
    GameObjectData targetCamera;
    static void Describe(engine::Type<FadeToView>& type);
};

// Finds its view and camera by the same rules as FadeToView, but moves the camera without touching
// the screen fade.
class MoveToView : public Command
{
public:
    void OnEnter() override;
    float duration = 1;
    GameObjectData targetView;
    bool waitUntilFinished = true;
    GameObjectData targetCamera;
    static void Describe(engine::Type<MoveToView>& type);
};

class ShakeCamera : public Command
{
public:
    void OnEnter() override;
    float duration = 0.5f;
    glm::vec2 amount{1, 1};
    // Off by default, unlike in the fades and moves, so the story runs on during the shake.
    bool waitUntilFinished = false;
    static void Describe(engine::Type<ShakeCamera>& type);
};

// Both views must resolve, or no swipe starts; the command never waits.
class StartSwipe : public Command
{
public:
    void OnEnter() override;
    GameObjectData viewA;
    GameObjectData viewB;
    float duration = 0.5f;
    float speedMultiplier = 1;
    GameObjectData targetCamera;
    static void Describe(engine::Type<StartSwipe>& type);
};

class StopSwipe : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<StopSwipe>& type);
};

// Toggle inverts the window's present state, while the other two set a fixed state and change
// nothing when repeated.
enum class FullscreenMode
{
    Toggle = 0,
    Fullscreen = 1,
    Windowed = 2
};

class Fullscreen : public Command
{
public:
    void OnEnter() override;
    FullscreenMode fullscreenMode = FullscreenMode::Toggle;
    static void Describe(engine::Type<Fullscreen>& type);
};

} // namespace verdel
