/*
 * Registers the classes that episode files can name, each under the text name used for it there.
 * RegisterEpisodeTypes is the entry point; it adds the entity interface, the data records and the
 * filler command, then has RegisterUnsupported add one class for each row of a table. Those
 * classes differ only in their names and share the behaviour of FillerCommand.
 */
#include "flowchart/episode/register_episode_types.h"

#include "engine/reflect/registry.h"
#include "flowchart/episode/deserializer.h"
#include "flowchart/episode/filler_command.h"
#include "flowchart/episode/tagged_entity.h"
#include "flowchart/runtime/game_object_data.h"

#include <utility>

namespace quillmere
{
namespace
{
// One row of the table: the name the class is registered under, then the category and display name
// given to its command info.
struct Unsupported
{
    const char* className;
    const char* category;
    const char* name;
};

// The command families outside the app: the script interpreter, the runtime's own save points, and the
// second family of tweens. Stories that name them read, and these commands only continue.
constexpr Unsupported kUnsupported[] = {
    {"Quillmere.UnsupportedLuaIf", "Flow", "Lua If"},
    {"Quillmere.UnsupportedLuaElseIf", "Flow", "Lua Else If"},
    {"Quillmere.UnsupportedExecuteLua", "Scripting", "Execute Lua"},
    {"Quillmere.UnsupportedSavePoint", "Flow", "Save Point"},
    {"Quillmere.UnsupportedLookFrom", "Tween", "Look From"},
    {"Quillmere.UnsupportedLookTo", "Tween", "Look To"},
    {"Quillmere.UnsupportedMoveAdd", "Tween", "Move Add"},
    {"Quillmere.UnsupportedMoveFrom", "Tween", "Move From"},
    {"Quillmere.UnsupportedMoveTo", "Tween", "Move To"},
    {"Quillmere.UnsupportedPunchPosition", "Tween", "Punch Position"},
    {"Quillmere.UnsupportedPunchRotation", "Tween", "Punch Rotation"},
    {"Quillmere.UnsupportedPunchScale", "Tween", "Punch Scale"},
    {"Quillmere.UnsupportedRotateAdd", "Tween", "Rotate Add"},
    {"Quillmere.UnsupportedRotateFrom", "Tween", "Rotate From"},
    {"Quillmere.UnsupportedRotateTo", "Tween", "Rotate To"},
    {"Quillmere.UnsupportedScaleAdd", "Tween", "Scale Add"},
    {"Quillmere.UnsupportedScaleFrom", "Tween", "Scale From"},
    {"Quillmere.UnsupportedScaleTo", "Tween", "Scale To"},
    {"Quillmere.UnsupportedShakePosition", "Tween", "Shake Position"},
    {"Quillmere.UnsupportedShakeRotation", "Tween", "Shake Rotation"},
    {"Quillmere.UnsupportedShakeScale", "Tween", "Shake Scale"},
    {"Quillmere.UnsupportedStopTween", "Tween", "Stop Tween"},
    {"Quillmere.UnsupportedStopTweens", "Tween", "Stop Tweens"},
};

// Makes a separate C++ class, UnsupportedCommand<I>, for each row, so that every name gets a type
// of its own in the registry. Row 0, for example, registers UnsupportedCommand<0> as
// "Quillmere.UnsupportedLuaIf". The fold over the comma operator registers the rows in table
// order.
template <std::size_t... I>
void RegisterUnsupported(engine::Registry& types, std::index_sequence<I...>)
{
    (types.Register<UnsupportedCommand<I>>(
         kUnsupported[I].className, [](auto& type)
         { type.template Base<FillerCommand>().Info(kUnsupported[I].category, kUnsupported[I].name); }),
     ...);
}
} // namespace

void RegisterEpisodeTypes(engine::Registry& types)
{
    // TaggedEntity has pure virtual methods and can't be constructed, so it is registered without
    // a factory. It is there so that entities can be looked up by this base.
    types.Register<TaggedEntity>("Quillmere.ITaggedEntity",
                                 [](engine::Type<TaggedEntity>& type) { type.NoFactory(); });
    types.Register<verdel::GameObjectVariable>("Verdel.GameObjectVariable");
    types.Register<verdel::GameObjectData>("Verdel.GameObjectData");
    types.Register<FillerCommand>("Quillmere.FillerCommand");
    // The count comes from the table, so a new row is registered without a change here.
    // FillerCommand, the base these classes name, is registered just before them.
    RegisterUnsupported(types, std::make_index_sequence<std::size(kUnsupported)>());
    types.Register<DeserializedFlowchartObject>("Quillmere.DeserializedFlowchartObject");
    types.Register<DeserializedBlock>("Quillmere.DeserializedBlock");
}

} // namespace quillmere
