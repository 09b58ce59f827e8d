#pragma once

#include "engine/ui/alignment.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout_source.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine
{

// The UI's plain text: what every widget that shows text asks of a label. The text engine implements it
// (there is one way to draw text); a widget that must make a label asks Create. Indices count the code points
// of Text(), from 0 to its length; positions are in the label's local space (y up). A change of text or size
// marks the layout dirty and requests a redraw. The preferred layout sizes are those of the whole text.
class TextLabel : public Graphic, public LayoutSource
{
public:
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string utf8) = 0;
    virtual float FontSize() const = 0;
    virtual void SetFontSize(float size) = 0;
    virtual Alignment GetAlignment() const = 0;
    virtual void SetAlignment(Alignment alignment) = 0;
    // The lower end of the caret before character `index` (at the end when past it); the caret is LineHeight
    // tall.
    virtual glm::vec2 CaretPosition(std::size_t index) const = 0;
    // The caret index nearest a local point.
    virtual std::size_t CharacterIndexAt(glm::vec2 local) const = 0;
    virtual float LineHeight() const = 0;

    using Factory = std::function<TextLabel&(GameObject& owner)>;
    // The text engine registers how a label is made.
    static void SetFactory(Factory factory);
    // Adds a label to `owner`; with no factory registered, logs an error and answers null.
    static TextLabel* Create(GameObject& owner);
};

} // namespace engine
