#pragma once

#include "engine/base/object.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "text/widgets/part.h"

#include <glm/vec4.hpp>
#include <memory>
#include <string>

namespace engine
{
class GameObject;
class UiImage;
} // namespace engine

namespace quillmere
{

class I18NText;

// A round avatar. Until a picture is known it shows the name's first letter on a colour of the name's own
// (a name always gets the same colour), or a person where the name has no letter.
class Avatar : public engine::Component
{
public:
    engine::Handle<engine::UiImage> disc;
    engine::Handle<engine::UiImage> picture;
    engine::Handle<I18NText> letter;
    engine::Handle<I18NText> person;

    void SetName(const std::string& name);
    // None goes back to the letter.
    void SetPicture(const std::shared_ptr<const engine::Sprite>& sprite);
    bool ShowsPicture() const { return showsPicture_; }

    // The disc's colour for a name: one of a few that ink reads on, chosen by the name.
    static glm::vec4 ColourFor(const std::string& name);

private:
    bool showsPicture_ = false;
};

// An avatar `side` units across, its layout size fixed.
widgets::Piece<Avatar> AvatarOf(float side);

} // namespace quillmere
