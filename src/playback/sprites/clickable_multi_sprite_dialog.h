#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine
{
class CanvasGroup;
class RectTransform;
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// Several tappable pictures: at given positions, or each on a coloured badge placed by a fixed layout.
// A tap on a picture raises its index in the given array.
class ClickableMultiSpriteDialog : public engine::Component
{
public:
    enum class Badge
    {
        Blue,
        Red,
        Yellow,
        Green
    };
    struct Place
    {
        Badge badge;
        glm::vec2 position;
    };
    // The badge and relative position of picture `index` of `count`: from four pictures on, the fourth and
    // every later one share the last place.
    static Place BadgePlace(std::size_t count, std::size_t index);

    static ClickableMultiSpriteDialog& GetInstance();

    // Routines of the dialog: they wait for the end of the frame, then replace the previous show's pictures.
    engine::Routine Show(std::vector<std::shared_ptr<engine::Sprite>> sprites,
                         std::vector<glm::vec2> positions, bool allowBackgroundClicks);
    engine::Routine ShowNew(std::vector<std::shared_ptr<engine::Sprite>> sprites);
    void Hide();
    glm::vec2 CalculatePosition(const engine::RectTransform& rect, glm::vec2 position) const;

    const std::vector<engine::UiImage*>& ActiveImages() const { return activeImages_; }

    engine::Event<std::int32_t> SpriteClicked;
    engine::Event<> BackgroundClicked;

private:
    void Build();
    void ClearImages();
    engine::UiImage& NewTarget(const char* name);

    std::vector<engine::UiImage*> activeImages_;
    std::vector<engine::Subscription> taps_;
    engine::UiImage* background_ = nullptr;
    engine::CanvasGroup* canvasGroup_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    engine::Subscription backgroundTap_;
    bool allowBackgroundClicks_ = true;
};

} // namespace quillmere
