/*
 * Gives the toolkit a factory that adds an I18NText to the owner and returns it as the label.
 */
#include "text/engine/text_engine.h"

#include "engine/scene/game_object.h"
#include "text/engine/i18n_text.h"

namespace quillmere
{

void RegisterTextEngine()
{
    engine::TextLabel::SetFactory([](engine::GameObject& owner) -> engine::TextLabel&
                                  { return owner.AddComponent<I18NText>(); });
}

} // namespace quillmere
