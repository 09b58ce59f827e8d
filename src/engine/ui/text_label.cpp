/*
 * Holds the one factory that makes text labels, so widgets can create them without knowing the
 * text engine.
 */
#include "engine/ui/text_label.h"

#include "engine/base/log.h"

namespace engine
{
namespace
{
TextLabel::Factory& CurrentFactory()
{
    // Built on first use, so registering during static initialisation works too.
    static TextLabel::Factory factory;
    return factory;
}
} // namespace

void TextLabel::SetFactory(Factory factory)
{
    CurrentFactory() = std::move(factory);
}

TextLabel* TextLabel::Create(GameObject& owner)
{
    if (!CurrentFactory())
    {
        Log::Error("A text label couldn't be made because no text engine has registered one.");
        return nullptr;
    }
    return &CurrentFactory()(owner);
}

} // namespace engine
