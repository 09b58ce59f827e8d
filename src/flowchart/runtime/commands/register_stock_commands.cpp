/*
 * Binds C++ classes and enums of the stock command library to the string names they are registered
 * under. RegisterStockCommands is the entry point for callers: it passes one registry through a
 * helper per area, then hands it on to RegisterObjectCommands. The helpers keep no state, so the
 * registry passed in is what they change. Within a group, enums are listed ahead of the commands.
 * The strings are written by hand and are independent of the C++ identifiers, so renaming a class
 * leaves its registered name as it was.
 */
#include "flowchart/runtime/commands/register_stock_commands.h"

#include "engine/reflect/registry.h"
#include "flowchart/runtime/color_data.h"
#include "flowchart/runtime/commands/audio_commands.h"
#include "flowchart/runtime/commands/camera_commands.h"
#include "flowchart/runtime/commands/conversation.h"
#include "flowchart/runtime/commands/flow_extra_commands.h"
#include "flowchart/runtime/commands/math_commands.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/commands/register_object_commands.h"
#include "flowchart/runtime/commands/sprite_commands.h"
#include "flowchart/runtime/commands/transform_commands.h"
#include "flowchart/runtime/commands/tween_commands.h"
#include "flowchart/runtime/commands/variable_commands.h"
#include "flowchart/runtime/commands/vector_commands.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/dialog/dialog_input.h"
#include "flowchart/runtime/dialog/menu_dialog.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/text/custom_tag.h"
#include "flowchart/runtime/text/localization.h"
#include "flowchart/runtime/writer/writer.h"
#include "flowchart/runtime/writer/writer_audio.h"

namespace verdel
{

namespace
{
// Each string here is the Verdel prefix followed by the class's own name. A command added to the
// variable commands needs its own line, since nothing in this function collects classes by itself.
void RegisterVariableCommands(engine::Registry& types)
{
    // The template argument selects the class and the string is the name given to the registry.
    // The compiler checks the first but not the second, so a misspelt string still builds and the
    // type ends up under the wrong name.
    types.Register<RandomInteger>("Verdel.RandomInteger");
    types.Register<RandomFloat>("Verdel.RandomFloat");
    types.Register<FromString>("Verdel.FromString");
    types.Register<ToString>("Verdel.ToString");
    types.Register<ReadTextFile>("Verdel.ReadTextFile");
    types.Register<Reset>("Verdel.Reset");
    types.Register<SaveVariable>("Verdel.SaveVariable");
    types.Register<LoadVariable>("Verdel.LoadVariable");
    types.Register<DeleteSaveKey>("Verdel.DeleteSaveKey");
    types.Register<SetSaveProfile>("Verdel.SetSaveProfile");
}

// Some C++ names differ from the registered ones, so search by string as well as by identifier:
// CurveKey goes in as Verdel.Keyframe, MathCommand as Verdel.BaseMathCommand and SingleValueMath
// as Verdel.BaseUnaryMathCommand. The other classes keep their own name after the prefix.
void RegisterMathCommands(engine::Registry& types)
{
    // A plus sign divides an outer type from a type nested in it, the form .NET uses for nested
    // type names. The outer part is needed here: Log, Clamp and Lerp each have an enum called
    // Mode, and the three names would collide without it.
    types.Enum<LogMode>("Verdel.Log+Mode", {{"Base10", LogMode::Base10}, {"Natural", LogMode::Natural}});
    // Round, Trig, MinMax and ToInt each have an enum registered as Function. Only the part before
    // the plus tells them apart, so an entry copied from this one needs a new outer name along
    // with its new pairs.
    types.Enum<RoundFunction>(
        "Verdel.Round+Function",
        {{"Round", RoundFunction::Round}, {"Floor", RoundFunction::Floor}, {"Ceil", RoundFunction::Ceil}});
    // Each pair ties a text to an enumerator and not to a position, so the order of the pairs does
    // not decide what a text means. An enumerator added to TrigFunction needs its own pair here.
    types.Enum<TrigFunction>("Verdel.Trig+Function", {{"Rad2Deg", TrigFunction::Rad2Deg},
                                                      {"Deg2Rad", TrigFunction::Deg2Rad},
                                                      {"ACos", TrigFunction::ACos},
                                                      {"ASin", TrigFunction::ASin},
                                                      {"ATan", TrigFunction::ATan},
                                                      {"Cos", TrigFunction::Cos},
                                                      {"Sin", TrigFunction::Sin},
                                                      {"Tan", TrigFunction::Tan}});
    types.Enum<ClampMode>(
        "Verdel.Clamp+Mode",
        {{"Clamp", ClampMode::Clamp}, {"Repeat", ClampMode::Repeat}, {"PingPong", ClampMode::PingPong}});
    types.Enum<LerpMode>("Verdel.Lerp+Mode", {{"Lerp", LerpMode::Lerp},
                                              {"LerpUnclamped", LerpMode::LerpUnclamped},
                                              {"LerpAngle", LerpMode::LerpAngle}});
    types.Enum<MinMaxFunction>("Verdel.MinMax+Function",
                               {{"Min", MinMaxFunction::Min}, {"Max", MinMaxFunction::Max}});
    // The texts carry the ToInt ending, unlike those of Round+Function: "Floor" belongs to that
    // enum and "FloorToInt" to this one, so the two lists cannot stand in for each other.
    types.Enum<ToIntFunction>("Verdel.ToInt+Function", {{"RoundToInt", ToIntFunction::RoundToInt},
                                                        {"FloorToInt", ToIntFunction::FloorToInt},
                                                        {"CeilToInt", ToIntFunction::CeilToInt}});
    types.Register<CurveKey>("Verdel.Keyframe");
    types.Register<AnimationCurve>("Verdel.AnimationCurve");
    types.Register<MathCommand>("Verdel.BaseMathCommand");
    types.Register<SingleValueMath>("Verdel.BaseUnaryMathCommand");
    types.Register<Abs>("Verdel.Abs");
    types.Register<Exp>("Verdel.Exp");
    types.Register<Inv>("Verdel.Inv");
    types.Register<Neg>("Verdel.Neg");
    types.Register<Sign>("Verdel.Sign");
    types.Register<Sqrt>("Verdel.Sqrt");
    types.Register<Log>("Verdel.Log");
    types.Register<Round>("Verdel.Round");
    types.Register<Trig>("Verdel.Trig");
    types.Register<Curve>("Verdel.Curve");
    types.Register<Clamp>("Verdel.Clamp");
    types.Register<Lerp>("Verdel.Lerp");
    types.Register<InvLerp>("Verdel.InvLerp");
    types.Register<Map>("Verdel.Map");
    types.Register<MinMax>("Verdel.MinMax");
    types.Register<Pow>("Verdel.Pow");
    types.Register<ToInt>("Verdel.ToInt");
}

void RegisterFlowExtras(engine::Registry& types)
{
    // There is no outer type in this name. MessageTarget sits directly under Verdel, as do the
    // dialog and audio enums, so the plus form used by the math enums does not apply.
    types.Enum<MessageTarget>("Verdel.MessageTarget", {{"SameFlowchart", MessageTarget::SameFlowchart},
                                                       {"AllFlowcharts", MessageTarget::AllFlowcharts}});
    types.Register<WaitFrames>("Verdel.WaitFrames");
    types.Register<StopBlock>("Verdel.StopBlock");
    types.Register<StopFlowchart>("Verdel.StopFlowchart");
    // The Windows headers define SendMessage as a macro. If they were included ahead of this line,
    // the class name would be rewritten to SendMessageA or SendMessageW, while the quoted name
    // would stay as it is.
    types.Register<SendMessage>("Verdel.SendMessage");
    types.Register<LoadScene>("Verdel.LoadScene");
    types.Register<Quit>("Verdel.Quit");
    types.Register<Comment>("Verdel.Comment");
    // The doubled word is intended in these four names: the prefix is followed by a class name
    // that itself begins with Verdel. Verdel.PriorityReset, for instance, would be a different
    // name from Verdel.VerdelPriorityReset.
    types.Register<VerdelPriorityIncrease>("Verdel.VerdelPriorityIncrease");
    types.Register<VerdelPriorityDecrease>("Verdel.VerdelPriorityDecrease");
    types.Register<VerdelPriorityReset>("Verdel.VerdelPriorityReset");
    types.Register<VerdelPriorityCount>("Verdel.VerdelPriorityCount");
}
void RegisterDialogTypes(engine::Registry& types)
{
    // None is a choice with a text of its own, just like Left and Right, so it has to stay in the
    // list.
    types.Enum<FacingDirection>("Verdel.FacingDirection", {{"None", FacingDirection::None},
                                                           {"Left", FacingDirection::Left},
                                                           {"Right", FacingDirection::Right}});
    // Easily confused with StageDisplayType in the narrative helper. Both have None, Show, Hide
    // and MoveToFront, but Replace exists only here and Swap only there, so a text valid for one
    // may have no pair in the other.
    types.Enum<DisplayType>("Verdel.DisplayType", {{"None", DisplayType::None},
                                                   {"Show", DisplayType::Show},
                                                   {"Hide", DisplayType::Hide},
                                                   {"Replace", DisplayType::Replace},
                                                   {"MoveToFront", DisplayType::MoveToFront}});
    types.Enum<ClickMode>("Verdel.ClickMode", {{"Disabled", ClickMode::Disabled},
                                               {"ClickAnywhere", ClickMode::ClickAnywhere},
                                               {"ClickOnDialog", ClickMode::ClickOnDialog},
                                               {"ClickOnButton", ClickMode::ClickOnButton}});
    types.Enum<AudioMode>("Verdel.AudioMode",
                          {{"Beeps", AudioMode::Beeps}, {"SoundEffect", AudioMode::SoundEffect}});
    types.Register<Writer>("Verdel.Writer");
    types.Register<WriterAudio>("Verdel.WriterAudio");
    types.Register<SayDialog>("Verdel.SayDialog");
    types.Register<MenuDialog>("Verdel.MenuDialog");
    types.Register<DialogInput>("Verdel.DialogInput");
    types.Register<Character>("Verdel.Character");
    types.Register<Stage>("Verdel.Stage");
}

void RegisterNarrativeCommands(engine::Registry& types)
{
    // C++ calls this enum ShuffleMode, while the registry knows it as Mode nested in MenuShuffle.
    // A change to the string of MenuShuffle below would have to be made in this prefix too.
    types.Enum<ShuffleMode>("Verdel.MenuShuffle+Mode",
                            {{"Every", ShuffleMode::Every}, {"Once", ShuffleMode::Once}});
    // The texts repeat the word Offset, so a left offset is spelled "OffsetLeft". Plain "Left"
    // belongs to FacingDirection.
    types.Enum<PositionOffset>("Verdel.PositionOffset", {{"None", PositionOffset::None},
                                                         {"OffsetLeft", PositionOffset::OffsetLeft},
                                                         {"OffsetRight", PositionOffset::OffsetRight}});
    // The last two texts, about dimming, have no counterpart in DisplayType. Where the texts agree
    // the values are still of different types: "Show" here yields StageDisplayType::Show, not
    // DisplayType::Show.
    types.Enum<StageDisplayType>("Verdel.StageDisplayType",
                                 {{"None", StageDisplayType::None},
                                  {"Show", StageDisplayType::Show},
                                  {"Hide", StageDisplayType::Hide},
                                  {"Swap", StageDisplayType::Swap},
                                  {"MoveToFront", StageDisplayType::MoveToFront},
                                  {"UndimAllPortraits", StageDisplayType::UndimAllPortraits},
                                  {"DimNonSpeakingPortraits", StageDisplayType::DimNonSpeakingPortraits}});
    types.Register<Say>("Verdel.Say");
    types.Register<Menu>("Verdel.Menu");
    types.Register<ClearMenu>("Verdel.ClearMenu");
    types.Register<MenuShuffle>("Verdel.MenuShuffle");
    types.Register<MenuTimer>("Verdel.MenuTimer");
    types.Register<SetSayDialog>("Verdel.SetSayDialog");
    types.Register<SetMenuDialog>("Verdel.SetMenuDialog");
    types.Register<SetLanguage>("Verdel.SetLanguage");
    types.Register<Conversation>("Verdel.Conversation");
    types.Register<Portrait>("Verdel.Portrait");
    types.Register<ControlStage>("Verdel.ControlStage");
}

void RegisterAudioCommands(engine::Registry& types)
{
    // The loop actions keep their ending in the text: "PlayLoop", "PauseLoop" and "StopLoop". A
    // shortened form such as "Stop" has no pair here.
    types.Enum<ControlAudioType>("Verdel.ControlAudioType",
                                 {{"PlayOnce", ControlAudioType::PlayOnce},
                                  {"PlayLoop", ControlAudioType::PlayLoop},
                                  {"PauseLoop", ControlAudioType::PauseLoop},
                                  {"StopLoop", ControlAudioType::StopLoop},
                                  {"ChangeVolume", ControlAudioType::ChangeVolume}});
    // Listed ahead of the commands, in the same way as Vector2Data and its neighbours in the scene
    // helper.
    types.Register<AudioSourceData>("Verdel.AudioSourceData");
    types.Register<PlayMusic>("Verdel.PlayMusic");
    types.Register<StopMusic>("Verdel.StopMusic");
    types.Register<PlaySound>("Verdel.PlaySound");
    types.Register<PlayRandomSound>("Verdel.PlayRandomSound");
    types.Register<PlayAmbianceSound>("Verdel.PlayAmbianceSound");
    types.Register<StopAmbiance>("Verdel.StopAmbiance");
    types.Register<SetAudioVolume>("Verdel.SetAudioVolume");
    types.Register<SetAudioPitch>("Verdel.SetAudioPitch");
    types.Register<ControlAudio>("Verdel.ControlAudio");
}

// Scene objects: camera, sprites, tweens, transforms and vectors.
void RegisterSceneObjectCommands(engine::Registry& types)
{
    // Vector2, Vector3, Transform and Color each have both a Variable class and a Data class, and
    // both are registered. A further kind therefore takes two lines, placed up here ahead of the
    // commands.
    types.Register<Vector2Variable>("Verdel.Vector2Variable");
    types.Register<Vector3Variable>("Verdel.Vector3Variable");
    types.Register<TransformVariable>("Verdel.TransformVariable");
    types.Register<ColorVariable>("Verdel.ColorVariable");
    types.Register<Vector2Data>("Verdel.Vector2Data");
    types.Register<Vector3Data>("Verdel.Vector3Data");
    types.Register<TransformData>("Verdel.TransformData");
    types.Register<ColorData>("Verdel.ColorData");

    // Three separate things share a word here: the enum FullscreenMode, its text "Fullscreen" and
    // the command Verdel.Fullscreen registered below. Changing the string of one leaves the other
    // two as they are.
    types.Enum<FullscreenMode>("Verdel.FullscreenMode", {{"Toggle", FullscreenMode::Toggle},
                                                         {"Fullscreen", FullscreenMode::Fullscreen},
                                                         {"Windowed", FullscreenMode::Windowed}});
    types.Register<FadeScreen>("Verdel.FadeScreen");
    types.Register<FadeToView>("Verdel.FadeToView");
    types.Register<MoveToView>("Verdel.MoveToView");
    types.Register<ShakeCamera>("Verdel.ShakeCamera");
    types.Register<StartSwipe>("Verdel.StartSwipe");
    types.Register<StopSwipe>("Verdel.StopSwipe");
    types.Register<Fullscreen>("Verdel.Fullscreen");

    types.Register<ShowSprite>("Verdel.ShowSprite");
    types.Register<FadeSprite>("Verdel.FadeSprite");
    types.Register<SetSprite>("Verdel.SetSprite");
    types.Register<SetSpriteOrder>("Verdel.SetSpriteOrder");
    types.Register<SetSortingLayer>("Verdel.SetSortingLayer");
    types.Register<SetMouseCursor>("Verdel.SetMouseCursor");

    // The values are numbers cast to the enum instead of enumerator names, so the compiler cannot
    // notice a slip. They run from 0 to 38 without a gap or repeat; "easeInOutSine", for example,
    // yields TweenEaseType(16). Renumbering to fit an entry into the middle would give every later
    // text a new value. Watch the Quad pair: easeOutQuad is 2 and easeInQuad is 3, while the other
    // In and Out families put In first, as easeInCubic with 5 and easeOutCubic with 6 do.
    types.Enum<TweenEaseType>("Verdel.TweenEaseType",
                              {{"notUsed", TweenEaseType(0)},         {"linear", TweenEaseType(1)},
                               {"easeOutQuad", TweenEaseType(2)},     {"easeInQuad", TweenEaseType(3)},
                               {"easeInOutQuad", TweenEaseType(4)},   {"easeInCubic", TweenEaseType(5)},
                               {"easeOutCubic", TweenEaseType(6)},    {"easeInOutCubic", TweenEaseType(7)},
                               {"easeInQuart", TweenEaseType(8)},     {"easeOutQuart", TweenEaseType(9)},
                               {"easeInOutQuart", TweenEaseType(10)}, {"easeInQuint", TweenEaseType(11)},
                               {"easeOutQuint", TweenEaseType(12)},   {"easeInOutQuint", TweenEaseType(13)},
                               {"easeInSine", TweenEaseType(14)},     {"easeOutSine", TweenEaseType(15)},
                               {"easeInOutSine", TweenEaseType(16)},  {"easeInExpo", TweenEaseType(17)},
                               {"easeOutExpo", TweenEaseType(18)},    {"easeInOutExpo", TweenEaseType(19)},
                               {"easeInCirc", TweenEaseType(20)},     {"easeOutCirc", TweenEaseType(21)},
                               {"easeInOutCirc", TweenEaseType(22)},  {"easeInBounce", TweenEaseType(23)},
                               {"easeOutBounce", TweenEaseType(24)},  {"easeInOutBounce", TweenEaseType(25)},
                               {"easeInBack", TweenEaseType(26)},     {"easeOutBack", TweenEaseType(27)},
                               {"easeInOutBack", TweenEaseType(28)},  {"easeInElastic", TweenEaseType(29)},
                               {"easeOutElastic", TweenEaseType(30)}, {"easeInOutElastic", TweenEaseType(31)},
                               {"easeSpring", TweenEaseType(32)},     {"easeShake", TweenEaseType(33)},
                               {"punch", TweenEaseType(34)},          {"once", TweenEaseType(35)},
                               {"clamp", TweenEaseType(36)},          {"pingPong", TweenEaseType(37)},
                               {"animationCurve", TweenEaseType(38)}});
    // ToFrom and AbsAdd are named as nested in BaseTweenCommand, whereas RotateMode below is
    // nested in RotateTween. The prefix has to name the right owner, since these strings are all
    // that records the nesting here.
    types.Enum<ToFrom>("Verdel.BaseTweenCommand+ToFrom", {{"To", ToFrom::To}, {"From", ToFrom::From}});
    types.Enum<AbsAdd>("Verdel.BaseTweenCommand+AbsAdd",
                       {{"Absolute", AbsAdd::Absolute}, {"Additive", AbsAdd::Additive}});
    types.Enum<RotateMode>("Verdel.RotateTween+RotateMode", {{"PureRotate", RotateMode::PureRotate},
                                                             {"LookAt2D", RotateMode::LookAt2D},
                                                             {"LookAt3D", RotateMode::LookAt3D}});
    // This string is also the outer part of the ToFrom and AbsAdd names above. Changing it alone
    // would leave those two enums named after a type that is not registered here.
    types.Register<BaseTweenCommand>("Verdel.BaseTweenCommand");
    types.Register<MoveTween>("Verdel.MoveTween");
    types.Register<RotateTween>("Verdel.RotateTween");
    types.Register<ScaleTween>("Verdel.ScaleTween");
    types.Register<StopTweensTween>("Verdel.StopTweensTween");

    types.Enum<GetSet>("Verdel.GetSet", {{"Get", GetSet::Get}, {"Set", GetSet::Set}});
    // The texts are in alphabetical order, which gives a new property an obvious slot. Inserting
    // one in the middle changes no other pair, because each text is tied to its enumerator and not
    // to a number as in the ease table. The local and plain forms are separate entries: "Position"
    // and "LocalPosition" are not interchangeable.
    types.Enum<TransformPropertyKind>("Verdel.TransformProperty+Property",
                                      {{"ChildCount", TransformPropertyKind::ChildCount},
                                       {"EulerAngles", TransformPropertyKind::EulerAngles},
                                       {"Forward", TransformPropertyKind::Forward},
                                       {"HasChanged", TransformPropertyKind::HasChanged},
                                       {"HierarchyCapacity", TransformPropertyKind::HierarchyCapacity},
                                       {"HierarchyCount", TransformPropertyKind::HierarchyCount},
                                       {"LocalEulerAngles", TransformPropertyKind::LocalEulerAngles},
                                       {"LocalPosition", TransformPropertyKind::LocalPosition},
                                       {"LocalScale", TransformPropertyKind::LocalScale},
                                       {"LossyScale", TransformPropertyKind::LossyScale},
                                       {"Parent", TransformPropertyKind::Parent},
                                       {"Position", TransformPropertyKind::Position},
                                       {"Right", TransformPropertyKind::Right},
                                       {"Root", TransformPropertyKind::Root},
                                       {"Up", TransformPropertyKind::Up}});
    types.Register<TransformProperty>("Verdel.TransformProperty");
    // The texts are the short forms, so subtraction is "Sub" and multiplication is "Mul". A longer
    // spelling such as "Subtract" has no pair.
    types.Enum<VectorOperation>("Verdel.Vector3Arithmetic+Operation", {{"Add", VectorOperation::Add},
                                                                       {"Sub", VectorOperation::Sub},
                                                                       {"Mul", VectorOperation::Mul},
                                                                       {"Div", VectorOperation::Div}});
    types.Register<Vector3Arithmetic>("Verdel.Vector3Arithmetic");
    types.Register<Vector3Fields>("Verdel.Vector3Fields");
    types.Register<Vector3Normalise>("Verdel.Vector3Normalise");
    types.Register<Vector3ToVector2>("Verdel.Vector3ToVector2");
}
} // namespace

void RegisterStockCommands(engine::Registry& types)
{
    // Dialog types go in first, so the registry already holds the dialog classes and enums when
    // the narrative helper adds Say, Menu and Portrait.
    RegisterDialogTypes(types);
    RegisterNarrativeCommands(types);
    RegisterAudioCommands(types);
    // CustomTag and Localization come from the text headers and belong to none of the helpers, so
    // they are registered in place.
    types.Register<CustomTag>("Verdel.CustomTag");
    types.Register<Localization>("Verdel.Localization");
    RegisterVariableCommands(types);
    RegisterMathCommands(types);
    RegisterFlowExtras(types);
    RegisterSceneObjectCommands(types);
    // Unlike the helpers above, which are local to this file, this function is declared in a
    // header of its own. Without the call, this function would still build and run but would leave
    // those types out of the registry.
    RegisterObjectCommands(types);
}

} // namespace verdel
