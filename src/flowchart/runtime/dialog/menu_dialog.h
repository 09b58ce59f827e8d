#pragma once

#include "engine/base/event.h"
#include "engine/reflect/type.h"
#include "engine/scene/component.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace engine
{
class Button;
class Slider;
} // namespace engine

namespace verdel
{

class Block;

// Shows up to as many choice buttons as it owns; the chosen option's block runs next. Filled option by
// option between two Clear calls: the menu-start signal fires with the first option, the menu-end signal
// with the clear that follows. A subclass may replace the wake handler and add options of its own.
class MenuDialog : public engine::Component
{
public:
    using Action = std::function<void()>;

    // The active dialog; else the first in the loaded scenes; else one made from "Prefabs/MenuDialog".
    static MenuDialog* GetMenuDialog();
    static MenuDialog* ActiveMenuDialog();
    static void SetActiveMenuDialog(MenuDialog* dialog);

    virtual const std::vector<engine::Button*>& CachedButtons() const { return cachedButtons_; }
    virtual engine::Slider* CachedSlider() const { return cachedSlider_; }
    virtual void SetActive(bool active);
    void Awake() override;
    virtual void CheckEventSystem();
    void OnEnable() override;
    virtual engine::Routine WaitForTimeout(float timeoutDuration, Block* targetBlock);
    virtual void Clear();
    virtual void HideSayDialog();
    // A block option: chosen, it closes the menu and starts the block at the end of the frame.
    virtual bool AddOption(const std::string& text, bool interactable, bool hideOption, Block* targetBlock);
    // Only with a timer slider: on timeout the menu closes and the block starts at once.
    virtual void ShowTimer(float duration, Block* targetBlock);
    virtual bool IsActive() const;
    virtual int DisplayedOptionsCount() const;

    // False when every button is already in use (the option is dropped). A hidden option takes a button
    // and leaves it inactive.
    bool AddOption(const std::string& text, bool interactable, bool hideOption, Action action);
    // Moves button i to a random sibling position, for each i in order.
    void Shuffle(std::mt19937& random);
    static engine::Routine CallBlock(Block* block);

    bool autoSelectFirstButton = false;

    static void Describe(engine::Type<MenuDialog>& type);

protected:
    std::vector<engine::Button*> cachedButtons_;
    engine::Slider* cachedSlider_ = nullptr;
    int nextOptionIndex_ = 0;
    std::vector<engine::Subscription> clickListeners_;
};

} // namespace verdel
