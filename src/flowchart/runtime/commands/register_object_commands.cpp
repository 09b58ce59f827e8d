/*
 * Makes the commands that act on scene objects, UI, animators, physics and input known to the
 * reflection registry, together with the enums and helper types they use. RegisterObjectCommands
 * is the entry point: it enters the enums, then the component lookups and stock callable methods,
 * and then the types group by group. The registered names are strings apart from the C++ names and
 * differ from them in places, so a type must be looked up by its string. The one spawning command
 * with two names is covered by a small subclass local to this code.
 */
#include "flowchart/runtime/commands/register_object_commands.h"

#include "engine/reflect/registry.h"
#include "engine/scene/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/world/clickable_sprite.h"
#include "flowchart/runtime/commands/animation_commands.h"
#include "flowchart/runtime/commands/input_commands.h"
#include "flowchart/runtime/commands/physics_commands.h"
#include "flowchart/runtime/commands/scripting_commands.h"
#include "flowchart/runtime/commands/stock_callable_methods.h"
#include "flowchart/runtime/commands/ui_commands.h"
#include "flowchart/runtime/commands/world_commands.h"
#include "flowchart/runtime/component_lookup.h"

#include <string>
#include <vector>

namespace verdel
{
namespace
{
// The same copy under the second tag that stories use for it.
class InstantiateObject : public SpawnObject
{
public:
    // Adds no members: the fields come from SpawnObject's description, and only the category and
    // the label "Instantiate" are given here. A field added to SpawnObject's description thus
    // needs no second entry.
    static void Describe(engine::Type<InstantiateObject>& type)
    {
        type.Base<SpawnObject>().Info("GameObject", "Instantiate");
    }
};

// Enters the easing curves unless the registry already has the enum, so it works whichever set of
// commands is registered first.
void RegisterEase(engine::Registry& types)
{
    // Shared with the tween commands, which may have registered it already.
    if (types.Find<engine::Ease>())
        return;
    using engine::Ease;
    // The text names are spelled differently from the enumerators: "easeOutQuad" is Ease::OutQuad
    // and "animationCurve" is Ease::Curve. Data has to use the text on the left, so keep it when
    // an enumerator is renamed.
    types.Enum<Ease>("Verdel.EaseType", {
                                            {"notUsed", Ease::NotUsed},
                                            {"linear", Ease::Linear},
                                            {"easeOutQuad", Ease::OutQuad},
                                            {"easeInQuad", Ease::InQuad},
                                            {"easeInOutQuad", Ease::InOutQuad},
                                            {"easeInCubic", Ease::InCubic},
                                            {"easeOutCubic", Ease::OutCubic},
                                            {"easeInOutCubic", Ease::InOutCubic},
                                            {"easeInQuart", Ease::InQuart},
                                            {"easeOutQuart", Ease::OutQuart},
                                            {"easeInOutQuart", Ease::InOutQuart},
                                            {"easeInQuint", Ease::InQuint},
                                            {"easeOutQuint", Ease::OutQuint},
                                            {"easeInOutQuint", Ease::InOutQuint},
                                            {"easeInSine", Ease::InSine},
                                            {"easeOutSine", Ease::OutSine},
                                            {"easeInOutSine", Ease::InOutSine},
                                            {"easeInExpo", Ease::InExpo},
                                            {"easeOutExpo", Ease::OutExpo},
                                            {"easeInOutExpo", Ease::InOutExpo},
                                            {"easeInCirc", Ease::InCirc},
                                            {"easeOutCirc", Ease::OutCirc},
                                            {"easeInOutCirc", Ease::InOutCirc},
                                            {"easeInBounce", Ease::InBounce},
                                            {"easeOutBounce", Ease::OutBounce},
                                            {"easeInOutBounce", Ease::InOutBounce},
                                            {"easeInBack", Ease::InBack},
                                            {"easeOutBack", Ease::OutBack},
                                            {"easeInOutBack", Ease::InOutBack},
                                            {"easeInElastic", Ease::InElastic},
                                            {"easeOutElastic", Ease::OutElastic},
                                            {"easeInOutElastic", Ease::InOutElastic},
                                            {"easeSpring", Ease::Spring},
                                            {"easeShake", Ease::Shake},
                                            {"punch", Ease::Punch},
                                            {"animationCurve", Ease::Curve},
                                        });
}

// Gives the enums used by the object commands their text names. Apart from the easing curves, they
// are entered without a check for an earlier registration.
void RegisterEnums(engine::Registry& types)
{
    types.Enum<TextColor>("Verdel.TextColor", {{"Default", TextColor::Default},
                                               {"SetVisible", TextColor::SetVisible},
                                               {"SetAlpha", TextColor::SetAlpha},
                                               {"SetColor", TextColor::SetColor}});
    types.Enum<FadeMode>("Verdel.FadeMode", {{"Alpha", FadeMode::Alpha}, {"Color", FadeMode::Color}});
    // Names the kinds of invocation: one static and four dynamic, the latter told apart by value
    // type.
    types.Enum<InvokeType>("Verdel.InvokeType", {{"Static", InvokeType::Static},
                                                 {"DynamicBoolean", InvokeType::DynamicBoolean},
                                                 {"DynamicInteger", InvokeType::DynamicInteger},
                                                 {"DynamicFloat", InvokeType::DynamicFloat},
                                                 {"DynamicString", InvokeType::DynamicString}});
    types.Enum<DebugLogType>(
        "Verdel.DebugLogType",
        {{"Info", DebugLogType::Info}, {"Warning", DebugLogType::Warning}, {"Error", DebugLogType::Error}});
    // An engine enum, yet registered under the Verdel prefix like the flowchart's own types.
    types.Enum<engine::ForceMode2D>("Verdel.ForceMode2D", {{"Force", engine::ForceMode2D::Force},
                                                           {"Impulse", engine::ForceMode2D::Impulse}});
    // The plus sign gives the name the form of a type nested in AddForce2D, though the C++ enum
    // stands at namespace scope. Motion and KeyQueryType below are named in the same way, so these
    // strings can't be derived from the C++ scope.
    types.Enum<ForceFunction>("Verdel.AddForce2D+ForceFunction",
                              {{"AddForce", ForceFunction::AddForce},
                               {"AddForceAtPosition", ForceFunction::AddForceAtPosition},
                               {"AddRelativeForce", ForceFunction::AddRelativeForce}});
    types.Enum<Motion>("Verdel.StopMotionRigidBody2D+Motion",
                       {{"Velocity", Motion::Velocity},
                        {"AngularVelocity", Motion::AngularVelocity},
                        {"AngularAndLinearVelocity", Motion::AngularAndLinearVelocity}});
    types.Enum<KeyQueryType>(
        "Verdel.GetKey+KeyQueryType",
        {{"Down", KeyQueryType::Down}, {"Up", KeyQueryType::Up}, {"State", KeyQueryType::State}});
    // Holds a selection of keys, not a whole keyboard: of the letters only A, C, D, S, V, W, X and
    // Z, and of the function keys only F11. To make another key usable by name, add its pair here.
    types.Enum<KeyCode>("Verdel.KeyCode", {{"None", KeyCode::None},
                                           {"Backspace", KeyCode::Backspace},
                                           {"Tab", KeyCode::Tab},
                                           {"Return", KeyCode::Return},
                                           {"Escape", KeyCode::Escape},
                                           {"Space", KeyCode::Space},
                                           {"A", KeyCode::A},
                                           {"C", KeyCode::C},
                                           {"D", KeyCode::D},
                                           {"S", KeyCode::S},
                                           {"V", KeyCode::V},
                                           {"W", KeyCode::W},
                                           {"X", KeyCode::X},
                                           {"Z", KeyCode::Z},
                                           {"Delete", KeyCode::Delete},
                                           {"UpArrow", KeyCode::UpArrow},
                                           {"DownArrow", KeyCode::DownArrow},
                                           {"RightArrow", KeyCode::RightArrow},
                                           {"LeftArrow", KeyCode::LeftArrow},
                                           {"Home", KeyCode::Home},
                                           {"End", KeyCode::End},
                                           {"PageUp", KeyCode::PageUp},
                                           {"PageDown", KeyCode::PageDown},
                                           {"F11", KeyCode::F11}});
    RegisterEase(types);
}

// Registers component types with ComponentLookup by C++ type alone, without a name. This goes to
// the lookup's own static registration and not to the registry passed to RegisterObjectCommands,
// so a new component type needs its own line here.
void RegisterLookups()
{
    ComponentLookup::Register<engine::Transform>();
    ComponentLookup::Register<engine::Slider>();
    ComponentLookup::Register<engine::Toggle>();
    ComponentLookup::Register<engine::UiImage>();
    ComponentLookup::Register<engine::TextLabel>();
    ComponentLookup::Register<engine::ClickableSprite>();
    ComponentLookup::Register<engine::DraggableSprite>();
}
} // namespace

// Fills the given registry, and also the static tables behind the component lookups and stock
// methods, so its effect isn't limited to the argument.
void RegisterObjectCommands(engine::Registry& types)
{
    // The enums go in before the types, so their names are already there when the commands that
    // have enum fields are registered.
    RegisterEnums(types);
    RegisterLookups();
    RegisterStockCallableMethods();
    // Animator and Rigidbody2D have two types each: a variable, and a data field such as the rb
    // that the physics commands read.
    types.Register<AnimatorVariable>("Verdel.AnimatorVariable");
    types.Register<Rigidbody2DVariable>("Verdel.Rigidbody2DVariable");
    types.Register<AnimatorData>("Verdel.AnimatorData");
    types.Register<Rigidbody2DData>("Verdel.Rigidbody2DData");
    // Helper types for the calling commands below, registered because a value of such a type is
    // data in its own right and not a command.
    types.Register<PersistentCall>("Verdel.PersistentCall");
    types.Register<MethodEvent>("Verdel.MethodEvent");
    types.Register<ObjectValue>("Verdel.ObjectValue");
    types.Register<InvokeMethodParameter>("Verdel.InvokeMethodParameter");

    types.Register<SetActive>("Verdel.SetActive");
    types.Register<Destroy>("Verdel.Destroy");
    types.Register<SpawnObject>("Verdel.SpawnObject");
    // The local subclass from above gets its own entry here, which gives the same spawning
    // behaviour a second name.
    types.Register<InstantiateObject>("Verdel.InstantiateObject");
    types.Register<CallMethod>("Verdel.CallMethod");
    types.Register<InvokeEvent>("Verdel.InvokeEvent");
    types.Register<InvokeMethod>("Verdel.InvokeMethod");
    types.Register<OpenURL>("Verdel.OpenURL");
    types.Register<DebugLog>("Verdel.DebugLog");
    types.Register<ReloadScene>("Verdel.ReloadScene");
    // Hands SpawnObject the address of this registry, not a copy, so the types registered further
    // down are in it too by the time an object is spawned. InstantiateObject inherits from
    // SpawnObject and has no call of its own. The registry must stay alive for as long as
    // SpawnObject uses it.
    SpawnObject::UseTypes(&types);

    types.Register<Write>("Verdel.Write");
    types.Register<SetText>("Verdel.SetText");
    types.Register<GetText>("Verdel.GetText");
    types.Register<SetInteractable>("Verdel.SetInteractable");
    types.Register<SetSliderValue>("Verdel.SetSliderValue");
    types.Register<SetToggleState>("Verdel.SetToggleState");
    types.Register<GetToggleState>("Verdel.GetToggleState");
    types.Register<SetUIImage>("Verdel.SetUIImage");
    types.Register<FadeUI>("Verdel.FadeUI");

    types.Register<SetCollider>("Verdel.SetCollider");
    types.Register<SetClickable2D>("Verdel.SetClickable2D");
    types.Register<SetDraggable2D>("Verdel.SetDraggable2D");

    types.Register<PlayAnimState>("Verdel.PlayAnimState");
    // The class and its registered name differ here: AnimatorParameterCommand is known as
    // "Verdel.BaseAnimatorCommand". Searching the data for the C++ name finds nothing.
    types.Register<AnimatorParameterCommand>("Verdel.BaseAnimatorCommand");
    types.Register<SetAnimBool>("Verdel.SetAnimBool");
    types.Register<SetAnimFloat>("Verdel.SetAnimFloat");
    types.Register<SetAnimInteger>("Verdel.SetAnimInteger");
    types.Register<SetAnimTrigger>("Verdel.SetAnimTrigger");
    types.Register<ResetAnimTrigger>("Verdel.ResetAnimTrigger");

    // The physics commands work with the ForceMode2D, ForceFunction and Motion names entered by
    // RegisterEnums; a new enumerator there needs a pair in that list as well.
    types.Register<AddForce2D>("Verdel.AddForce2D");
    types.Register<AddTorque2D>("Verdel.AddTorque2D");
    types.Register<StopMotionRigidBody2D>("Verdel.StopMotionRigidBody2D");

    // GetKey goes with the KeyCode and KeyQueryType lists above, which set the key and query names
    // that can be used.
    types.Register<GetAxis>("Verdel.GetAxis");
    types.Register<GetKey>("Verdel.GetKey");
}

} // namespace verdel
