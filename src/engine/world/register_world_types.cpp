/*
 * Enters the world's component types and the 2D body type enum into a registry, each under a fixed
 * "Engine." name that need not match the C++ one.
 */
#include "engine/world/register_world_types.h"

#include "engine/animation/animator.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/reflect/registry.h"
#include "engine/world/clickable_sprite.h"
#include "engine/world/collider.h"

namespace engine
{

void RegisterWorldTypes(Registry& types)
{
    // The base is described by a lambda on the spot, and NoFactory marks it as a type not to be
    // created by itself.
    types.Register<Component>("Engine.Component", [](Type<Component>& type) { type.NoFactory(); });
    types.Register<Collider>("Engine.Collider");
    types.Register<BoxCollider2D>("Engine.BoxCollider2D");
    types.Register<CircleCollider2D>("Engine.CircleCollider2D");
    types.Register<BoxCollider>("Engine.BoxCollider");
    types.Register<ClickableSprite>("Engine.ClickableSprite");
    types.Register<DraggableSprite>("Engine.DraggableSprite");
    types.Register<Animator>("Engine.Animator");
    // The registered enum name differs from the C++ name BodyType2D, so renaming the C++ type must
    // leave this string as it is.
    types.Enum<BodyType2D>("Engine.RigidbodyType2D", {{"Dynamic", BodyType2D::Dynamic},
                                                      {"Kinematic", BodyType2D::Kinematic},
                                                      {"Static", BodyType2D::Static}});
    types.Register<Rigidbody2D>("Engine.Rigidbody2D");
}

} // namespace engine
