#pragma once

#include "engine/base/event.h"
#include "engine/render/sprite.h"
#include "flowchart/episode/asset_values.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"

#include <vector>

namespace verdel
{

class Flowchart;

// Waits the given number of frames (one end-of-frame wait each).
class WaitFrames : public Command
{
public:
    void OnEnter() override;
    IntegerData frameCount;
    WaitFrames() { frameCount.val = 1; }
    static void Describe(engine::Type<WaitFrames>& type);

private:
    engine::Routine WaitThenContinue(int frames);
};

// Stops the named block of `flowchart` (its own when none) when it is executing.
class StopBlock : public Command
{
public:
    void OnEnter() override;
    Flowchart* flowchart = nullptr;
    StringData blockName;
    static void Describe(engine::Type<StopBlock>& type);
};

// Stops every block of the listed flowcharts and, when asked, of its own (and then ends with it).
class StopFlowchart : public Command
{
public:
    void OnEnter() override;
    bool stopParentFlowchart = false;
    std::vector<Flowchart*> targetFlowcharts;
    static void Describe(engine::Type<StopFlowchart>& type);
};

enum class MessageTarget
{
    SameFlowchart = 0,
    AllFlowcharts = 1
};

// Message-received handlers: the flowchart addressed, or none for every flowchart of the scene.
struct MessageSignals
{
    static engine::Event<Flowchart*, const std::string&>& OnMessage();
};

class SendMessage : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    MessageTarget messageTarget = MessageTarget::SameFlowchart;
    StringData _message;
    std::string messageOLD;
    static void Describe(engine::Type<SendMessage>& type);
};

// Loads the named scene; never continues, as the scene change ends the flowchart.
class LoadScene : public Command
{
public:
    void OnEnable() override;
    void OnEnter() override;
    StringData _sceneName;
    std::shared_ptr<engine::Sprite> loadingImage;
    std::string sceneNameOLD;
    static void Describe(engine::Type<LoadScene>& type);
};

class Quit : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<Quit>& type);
};

// Notes for authors; the block passes over it.
class Comment : public Command
{
public:
    void OnEnter() override { Continue(); }
    bool IsPassedOver() const override { return true; }
    std::string commenterName;
    std::string commentText;
    static void Describe(engine::Type<Comment>& type);
};

// The process-wide depth of "the story is busy" sections, with their signals.
struct PrioritySignals
{
    static int Depth();
    static void SetDepth(int depth);
    static engine::Event<>& OnPriorityStart();
    static engine::Event<>& OnPriorityEnd();
    // Old depth, new depth.
    static engine::Event<int, int>& OnPriorityChange();
};

class VerdelPriorityIncrease : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<VerdelPriorityIncrease>& type);
};
class VerdelPriorityDecrease : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<VerdelPriorityDecrease>& type);
};
class VerdelPriorityReset : public Command
{
public:
    void OnEnter() override;
    static void Describe(engine::Type<VerdelPriorityReset>& type);
};
class VerdelPriorityCount : public Command
{
public:
    void OnEnter() override;
    IntegerVariable* outVar = nullptr;
    static void Describe(engine::Type<VerdelPriorityCount>& type);
};

} // namespace verdel
