#pragma once

#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "flowchart/ports/sprite_background_tween.h"
#include "playback/peers/sprite_stage.h"
#include "playback/peers/story_background.h"
#include "playback/progress/episode_progress.h"

#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine
{
class UiImage;
struct Sprite;
} // namespace engine

namespace quillmere
{

// The three picture layers behind the story's dialogs, back to front: background, foreground and absolute
// foreground. Each layer image has a twin drawn over it that is used only during a cross-fade. A picture is
// placed by a viewport position (0 to 1 across and up the screen); the image's anchored position is taken
// from the screen's centre in canvas units, so (0.5, 0.5) is centred at x 0. It records per layer the tag
// and position it shows, for saved progress, and connects itself as engine::Port<SpriteStage> and
// engine::Port<SpriteBackgroundTween> (and its background as engine::Port<StoryBackground>) while it exists.
class SpriteDialog : public engine::Component, public SpriteStage, public SpriteBackgroundTween
{
public:
    struct SpriteShowAction
    {
        std::string tag;
        glm::vec2 position{0};
    };

    // The images, in layer order, with their twins; set by the view before the dialog wakes.
    struct Images
    {
        engine::UiImage* background = nullptr;
        engine::UiImage* foreground = nullptr;
        engine::UiImage* absoluteForeground = nullptr;
        engine::UiImage* backgroundXF = nullptr;
        engine::UiImage* foregroundXF = nullptr;
        engine::UiImage* absoluteForegroundXF = nullptr;
    };
    void SetImages(const Images& images) { images_ = images; }

    // The open scene's dialog; one is built under a canvas of its own when the scene has none.
    static SpriteDialog* GetDialog();

    // Ends once the picture is fully shown. The layer's record changes first, so a save during the fade
    // already holds the new picture. Without a tag, the playthrough's asset-to-tag map names the picture.
    engine::Routine Show(std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition,
                         SpriteLayer layer, float duration, std::optional<std::string> tag);
    void StartShow(std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition, SpriteLayer layer,
                   float duration, std::optional<std::string> tag);
    engine::Routine ShowImage(engine::UiImage* image, engine::UiImage* twin,
                              std::shared_ptr<engine::Sprite> sprite, glm::vec2 viewportPosition,
                              float duration);
    // Fades out all three layers, all at once.
    engine::Routine Hide(float duration);
    engine::Routine Hide(SpriteLayer layer, float duration);
    // Empties every layer at once.
    void Hide() override;
    static void HideImage(engine::UiImage& image);
    engine::Routine HideImage(engine::UiImage* image, float duration);
    // Height 1920 units, width in the picture's proportion; nothing without a picture.
    static void FixSizing(engine::UiImage& image);

    const std::map<SpriteLayer, SpriteShowAction>& Shown() const { return shownSprites_; }
    bool TweenBackGround() const { return tweenBackground_; }
    void SetTweenBackGround(bool tween) override { tweenBackground_ = tween; }
    float TweenDistance() const { return tweenDistance_; }
    engine::UiImage* BackgroundImage() const { return images_.background; }
    engine::UiImage* ForegroundImage() const { return images_.foreground; }
    engine::UiImage* AbsoluteForegroundImage() const { return images_.absoluteForeground; }
    // The layer's image; none for a value outside the three layers.
    engine::UiImage* LayerImage(SpriteLayer layer) const;

    // SpriteStage
    engine::OrderedMap<SerializableSpriteShownAction> ShownSprites() const override;
    void ShowAtOnce(SpriteLayer layer, std::shared_ptr<engine::Sprite> sprite, const std::string& tag,
                    glm::vec2 viewportPosition) override;

    void Awake() override;
    void OnDestroy() override;

private:
    // The anchored position of a viewport position.
    static glm::vec2 AnchoredPosition(glm::vec2 viewportPosition);
    static void Place(engine::UiImage& image, const std::shared_ptr<engine::Sprite>& sprite,
                      glm::vec2 anchored);
    // The layer's image and twin; throws std::out_of_range naming "layer" outside the three layers.
    std::pair<engine::UiImage*, engine::UiImage*> Pair(SpriteLayer layer) const;

    // The background layer as the say dialog slides it.
    class Background : public StoryBackground
    {
    public:
        explicit Background(const SpriteDialog& dialog) : dialog_(dialog) {}
        engine::RectTransform* BackgroundImage() override;
        bool TweenBackground() const override { return dialog_.TweenBackGround(); }

    private:
        const SpriteDialog& dialog_;
    };

    Images images_;
    Background background_{*this};
    std::map<SpriteLayer, SpriteShowAction> shownSprites_;
    bool tweenBackground_ = true;
    float tweenDistance_ = 500;
};

} // namespace quillmere
