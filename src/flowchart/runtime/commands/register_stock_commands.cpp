#include "flowchart/runtime/commands/register_stock_commands.h"

#include "engine/reflect/registry.h"
#include "flowchart/runtime/commands/audio_commands.h"
#include "flowchart/runtime/commands/conversation.h"
#include "flowchart/runtime/commands/flow_extra_commands.h"
#include "flowchart/runtime/commands/math_commands.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/commands/register_scene_object_commands.h"
#include "flowchart/runtime/commands/variable_commands.h"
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
void RegisterVariableCommands(engine::Registry& types)
{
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

void RegisterMathCommands(engine::Registry& types)
{
    types.Enum<LogMode>("Verdel.Log+Mode", {{"Base10", LogMode::Base10}, {"Natural", LogMode::Natural}});
    types.Enum<RoundFunction>(
        "Verdel.Round+Function",
        {{"Round", RoundFunction::Round}, {"Floor", RoundFunction::Floor}, {"Ceil", RoundFunction::Ceil}});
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
    types.Enum<MessageTarget>("Verdel.MessageTarget", {{"SameFlowchart", MessageTarget::SameFlowchart},
                                                       {"AllFlowcharts", MessageTarget::AllFlowcharts}});
    types.Register<WaitFrames>("Verdel.WaitFrames");
    types.Register<StopBlock>("Verdel.StopBlock");
    types.Register<StopFlowchart>("Verdel.StopFlowchart");
    types.Register<SendMessage>("Verdel.SendMessage");
    types.Register<LoadScene>("Verdel.LoadScene");
    types.Register<Quit>("Verdel.Quit");
    types.Register<Comment>("Verdel.Comment");
    types.Register<VerdelPriorityIncrease>("Verdel.VerdelPriorityIncrease");
    types.Register<VerdelPriorityDecrease>("Verdel.VerdelPriorityDecrease");
    types.Register<VerdelPriorityReset>("Verdel.VerdelPriorityReset");
    types.Register<VerdelPriorityCount>("Verdel.VerdelPriorityCount");
}
void RegisterDialogTypes(engine::Registry& types)
{
    types.Enum<FacingDirection>("Verdel.FacingDirection", {{"None", FacingDirection::None},
                                                           {"Left", FacingDirection::Left},
                                                           {"Right", FacingDirection::Right}});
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
    types.Enum<ShuffleMode>("Verdel.MenuShuffle+Mode",
                            {{"Every", ShuffleMode::Every}, {"Once", ShuffleMode::Once}});
    types.Enum<PositionOffset>("Verdel.PositionOffset", {{"None", PositionOffset::None},
                                                         {"OffsetLeft", PositionOffset::OffsetLeft},
                                                         {"OffsetRight", PositionOffset::OffsetRight}});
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
    types.Enum<ControlAudioType>("Verdel.ControlAudioType",
                                 {{"PlayOnce", ControlAudioType::PlayOnce},
                                  {"PlayLoop", ControlAudioType::PlayLoop},
                                  {"PauseLoop", ControlAudioType::PauseLoop},
                                  {"StopLoop", ControlAudioType::StopLoop},
                                  {"ChangeVolume", ControlAudioType::ChangeVolume}});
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
} // namespace

void RegisterStockCommands(engine::Registry& types)
{
    RegisterDialogTypes(types);
    RegisterNarrativeCommands(types);
    RegisterAudioCommands(types);
    types.Register<CustomTag>("Verdel.CustomTag");
    types.Register<Localization>("Verdel.Localization");
    RegisterVariableCommands(types);
    RegisterMathCommands(types);
    RegisterFlowExtras(types);
    RegisterSceneObjectCommands(types);
}

} // namespace verdel
