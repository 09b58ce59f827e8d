#pragma once

#include "engine/render/sprite.h"
#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/dialog/character.h"
#include "flowchart/runtime/stage/stage.h"
#include "flowchart/runtime/text/localizable.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine
{
class AudioClip;
}

namespace verdel
{

class Block;
class MenuDialog;
class SayDialog;

// Writes one line through the active say dialog and goes on when the writer ends (after the reader's tap
// when waitForClick). The app's say command derives from it.
class Say : public Command, public ILocalizable
{
public:
    void OnEnter() override;
    void OnStopExecuting() override;
    void OnReset() override { executionCount_ = 0; }

    std::string GetStandardText() const override { return storyText; }
    void SetStandardText(const std::string& text) override { storyText = text; }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override;
    virtual std::shared_ptr<engine::Sprite> Portrait() const { return portrait; }
    virtual void SetPortrait(std::shared_ptr<engine::Sprite> sprite) { portrait = std::move(sprite); }
    virtual bool ExtendPrevious() const { return extendPrevious; }
    int ExecutionCount() const { return executionCount_; }

    std::string storyText;
    std::string description;
    Character* character = nullptr;
    std::shared_ptr<engine::Sprite> portrait;
    std::shared_ptr<engine::AudioClip> voiceOverClip;
    bool showAlways = true;
    std::int32_t showCount = 1;
    bool extendPrevious = false;
    bool fadeWhenDone = true;
    bool waitForClick = true;
    bool stopVoiceover = true;
    bool waitForVO = false;
    SayDialog* setSayDialog = nullptr;

    static void Describe(engine::Type<Say>& type);

protected:
    std::int32_t executionCount_ = 0;
};

// Adds one option to the active menu dialog and goes on at once; choosing it starts the target block.
class Menu : public Command, public ILocalizable
{
public:
    void OnEnter() override;
    std::string GetStandardText() const override { return text; }
    void SetStandardText(const std::string& value) override { text = value; }
    std::string GetDescription() const override { return description; }
    std::string GetStringId() const override;
    MenuDialog* SetMenuDialog() const { return setMenuDialog; }
    void SetSetMenuDialog(MenuDialog* dialog) { setMenuDialog = dialog; }

    std::string text = "Option Text";
    std::string description;
    Block* targetBlock = nullptr;
    bool hideIfVisited = false;
    BooleanData interactable;
    MenuDialog* setMenuDialog = nullptr;
    BooleanData hideThisOption;
    Menu() { interactable.val = true; }

    static void Describe(engine::Type<Menu>& type);
};

class ClearMenu : public Command
{
public:
    void OnEnter() override;
    MenuDialog* menuDialog = nullptr;
    static void Describe(engine::Type<ClearMenu>& type);
};

enum class ShuffleMode
{
    Every = 0,
    Once = 1
};

// Shuffles the active menu's buttons; in mode Once the stored seed repeats the order.
class MenuShuffle : public Command
{
public:
    void OnEnter() override;
    ShuffleMode shuffleMode = ShuffleMode::Once;
    std::int32_t seed = -1;
    static void Describe(engine::Type<MenuShuffle>& type);
};

class MenuTimer : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    FloatData _duration{1.0f};
    Block* targetBlock = nullptr;
    float durationOLD = 0;
    static void Describe(engine::Type<MenuTimer>& type);
};

class SetSayDialog : public Command
{
public:
    void OnEnter() override;
    SayDialog* sayDialog = nullptr;
    static void Describe(engine::Type<SetSayDialog>& type);
};

class SetMenuDialog : public Command
{
public:
    void OnEnter() override;
    MenuDialog* menuDialog = nullptr;
    static void Describe(engine::Type<SetMenuDialog>& type);
};

// With a localisation in the scene: its texts switch to the language, which later scenes adopt too.
class SetLanguage : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    StringData _languageCode;
    std::string languageCodeOLD;
    static void Describe(engine::Type<SetLanguage>& type);
};

// Shows, hides, replaces, moves or brings forward a character's portrait on a stage (the active one when
// none is named).
class Portrait : public Command
{
public:
    void OnEnter() override;
    DisplayType display = DisplayType::None;
    Stage* stage = nullptr;
    Character* character = nullptr;
    Character* replacedCharacter = nullptr;
    std::shared_ptr<engine::Sprite> portrait;
    PositionOffset offset = PositionOffset::None;
    engine::GameObject* fromPosition = nullptr;
    engine::GameObject* toPosition = nullptr;
    FacingDirection facing = FacingDirection::None;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    float moveDuration = 1;
    glm::vec2 shiftOffset{0, 0};
    bool move = false;
    bool shiftIntoPlace = false;
    bool waitUntilFinished = false;
    static void Describe(engine::Type<Portrait>& type);

private:
    std::uint64_t requests_ = 0;
};

enum class StageDisplayType
{
    None = 0,
    Show = 1,
    Hide = 2,
    Swap = 3,
    MoveToFront = 4,
    UndimAllPortraits = 5,
    DimNonSpeakingPortraits = 6
};

// Shows, hides, swaps or brings forward a stage, or dims or undims its portraits.
class ControlStage : public Command
{
public:
    void OnEnter() override;
    StageDisplayType display = StageDisplayType::None;
    Stage* stage = nullptr;
    Stage* replacedStage = nullptr;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    bool waitUntilFinished = false;
    static void Describe(engine::Type<ControlStage>& type);

private:
    std::uint64_t requests_ = 0;
};

} // namespace verdel
