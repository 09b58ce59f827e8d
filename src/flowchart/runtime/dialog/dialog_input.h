#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <vector>

namespace verdel
{

class Writer;

// A screen area whose taps must not advance the dialog.
class IInputIgnoreArea
{
public:
    virtual ~IInputIgnoreArea() = default;
    // Window pixels, origin top left.
    virtual bool ShouldIgnorePoint(float x, float y) = 0;
};

enum class ClickMode
{
    Disabled = 0,
    ClickAnywhere = 1,
    ClickOnDialog = 2,
    ClickOnButton = 3
};

// Turns the reader's taps into next-line signals for the dialog-input listeners (the writer) on its object
// and below. A subclass may replace the per-frame handling.
class DialogInput : public engine::Component
{
public:
    void Awake() override;
    void Update() override;

    virtual void CheckEventSystem();
    virtual void SetNextLineFlag() { nextLineInputFlag_ = true; }
    // For the dialog's click area; ignored while the click delay runs.
    virtual void SetDialogClickedFlag();
    // For the continue button.
    virtual void SetButtonClickedFlag();
    // The next frame's handling behaves as if the reader had tapped, past the menu and delay checks.
    void Click() { isClickForced_ = true; }

    static std::vector<IInputIgnoreArea*>& IgnoreTouchAreas();
    static bool IgnoreAllInput();
    static void SetIgnoreAllInput(bool ignore);
    // Raised whenever a tap advances the dialog.
    static engine::Event<>& ClickedOnDialog();

    ClickMode clickMode = ClickMode::Disabled;
    float nextClickDelay = 0;
    bool cancelEnabled = true;
    bool ignoreMenuClicks = true;

    static void Describe(engine::Type<DialogInput>& type);

protected:
    virtual void HandleInput();

    bool dialogClickedFlag_ = false;
    bool nextLineInputFlag_ = false;
    float ignoreClickTimer_ = 0;
    bool isClickForced_ = false;
    Writer* writer_ = nullptr;
};

} // namespace verdel
