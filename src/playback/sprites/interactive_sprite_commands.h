#pragma once

#include "engine/base/event.h"
#include "engine/render/sprite.h"
#include "flowchart/runtime/command.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace engine
{
class Registry;
}

namespace verdel
{
class Block;
}

namespace quillmere
{

class ClickableSpriteDialog;
class ClickableMultiSpriteDialog;
class DraggableSpriteDialog;

// Shows one picture: a tap on it runs its block in place of the rest of this one, a tap beside it goes on.
class ShowClickableSpriteCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ShowClickableSpriteCommand>& type);

    std::shared_ptr<engine::Sprite> sprite;
    verdel::Block* onClickTarget = nullptr;

private:
    void CleanUp();

    ClickableSpriteDialog* dialog_ = nullptr;
    engine::Subscription spriteClicked_, backgroundClicked_;
};

// Shows several pictures; a tap on one runs the block of the same index. Taps beside them do nothing.
class ShowClickableMultiSpriteCommand : public verdel::Command
{
public:
    enum class OptType : std::int32_t
    {
        Default = 0,
        Auto = 1
    };

    void OnEnter() override;
    static void Describe(engine::Type<ShowClickableMultiSpriteCommand>& type);

    OptType type = OptType::Default;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::vector<glm::vec2> positions;
    std::vector<verdel::Block*> onClickTargets;

private:
    void OnSpriteClicked(std::int32_t index);

    ClickableMultiSpriteDialog* dialog_ = nullptr;
    engine::Subscription spriteClicked_, backgroundClicked_;
};

// Shows a picture that the reader must drag onto a target point before the story goes on.
class ShowDraggableSpriteCommand : public verdel::Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<ShowDraggableSpriteCommand>& type);

    std::shared_ptr<engine::Sprite> sprite;
    glm::vec2 spritePosition{0.5f};
    glm::vec2 targetZone{0.5f};
    std::shared_ptr<engine::Sprite> background;
    glm::vec2 backgroundPosition{0};
    bool relativeBackground = false;
    bool lockHorizontal = false;
    bool lockVertical = false;

private:
    DraggableSpriteDialog* dialog_ = nullptr;
    engine::Subscription spriteDragged_;
};

void RegisterInteractiveSpriteTypes(engine::Registry& types);

} // namespace quillmere
