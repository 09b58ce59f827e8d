#pragma once

#include "engine/base/event.h"
#include "engine/base/object.h"

#include <string>
#include <vector>

namespace engine
{
class Button;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
} // namespace engine

namespace quillmere
{

// One full-screen page of the main scene, declared with PageManager::Declare or Add.
struct Page
{
    std::string Tag;
    engine::Handle<engine::GameObject> Object;
    // The rectangle that slides.
    engine::Handle<engine::RectTransform> Transform;
    // A navigation button of the page (a tab, say): not interactable while the page is open.
    engine::Handle<engine::Button> Button;
    // Enabled only while the page is open or opening: a page's controller reads the manager's Arguments
    // in its OnEnable.
    std::vector<engine::Handle<engine::Component>> SensitiveComponents;
    bool OnlineOnly = false;
    // Raised each time the page is closed.
    engine::Event<> Closed;
};

// One modal dialog, declared with ModalManager::Declare or Add.
struct Modal
{
    std::string Tag;
    engine::Handle<engine::GameObject> Object;
    engine::Handle<engine::CanvasGroup> CanvasGroup;
    // Enabled only while the modal is open: its controller reads the manager's Arguments in OnEnable.
    std::vector<engine::Handle<engine::Component>> SensitiveComponents;
    bool OnlineOnly = false;
};

} // namespace quillmere
