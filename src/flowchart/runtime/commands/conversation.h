#pragma once

#include "flowchart/runtime/command.h"
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/dialog/character.h"

#include <memory>
#include <string>
#include <vector>

namespace verdel
{

// One parsed line of a conversation script.
struct ConversationItem
{
    std::string Text;
    Character* Character = nullptr;
    std::shared_ptr<engine::Sprite> Portrait;
    engine::GameObject* Position = nullptr;
    bool Hide = false;
    FacingDirection FacingDirection = FacingDirection::None;
    bool Flip = false;
    bool ClearPrev = true;
    bool WaitForInput = true;
    bool FadeDone = true;
};

// Parses a script of "speaker keywords: text" lines and plays it, one say line each.
class ConversationManager
{
public:
    void PopulateCharacterCache();
    std::vector<ConversationItem> Parse(const std::string& script);
    // At white space outside double quotes; quotes switch quoting and are dropped; empty pieces dropped.
    static std::vector<std::string> Split(const std::string& parameters);
    engine::Routine DoConversation(std::string script);

    bool ClearPrev = true;
    bool WaitForInput = true;
    bool FadeDone = true;
    float WaitForSeconds = 0;

private:
    ConversationItem CreateConversationItem(const std::vector<std::string>& parameters,
                                            const std::string& text, Character* previousCharacter);
    std::vector<Character*> characters_;
};

class Conversation : public Command
{
public:
    void Start() override { manager_.PopulateCharacterCache(); }
    void OnEnter() override;
    StringDataMulti conversationText;
    BooleanData clearPrevious;
    BooleanData waitForInput;
    FloatData waitForSeconds;
    BooleanData fadeWhenDone;
    Conversation();
    ConversationManager& Manager() { return manager_; }
    static void Describe(engine::Type<Conversation>& type);

private:
    engine::Routine Play(std::string script);
    ConversationManager manager_;
};

} // namespace verdel
