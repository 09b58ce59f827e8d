/*
 * Plays a script of dialogue lines as one command. On entry the command copies its settings into
 * its manager, substitutes flowchart variables and starts a routine. The manager parses the whole
 * script into items first, then plays them in order, updating the stage and the say dialog and
 * waiting for each spoken text. The block continues after the last item. Settings must be in the
 * manager before parsing, because they become the defaults of each item.
 */
#include "flowchart/runtime/commands/conversation.h"

#include "engine/scene/scene_manager.h"
#include "flowchart/runtime/dialog/say_dialog.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/stage/stage.h"
#include "flowchart/runtime/text/pattern.h"
#include "flowchart/runtime/text_rules.h"

#include <fmt/format.h>

namespace verdel
{

namespace
{
std::string Trim(std::string_view text, const char* set = " \t\r\n")
{
    const auto first = text.find_first_not_of(set);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(set) - first + 1));
}
} // namespace

// Clears the list first, so a repeated call does not enter a character twice.
void ConversationManager::PopulateCharacterCache()
{
    characters_.clear();
    for (Character* character : engine::SceneManager::FindObjectsOfType<Character>())
        characters_.push_back(character);
}

// Splits at white space outside quotes and drops the quotes: john "sad face" left gives john, sad
// face and left. Runs of spaces yield no empty pieces, and an unclosed quote reaches to the end.
std::vector<std::string> ConversationManager::Split(const std::string& parameters)
{
    std::vector<std::string> pieces;
    std::string current;
    bool quoted = false;
    auto flush = [&]
    {
        std::string piece = Trim(current, " \n\t\"");
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        current.clear();
    };
    for (char c : parameters)
    {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r'))
            flush();
        else
            current += c;
    }
    flush();
    return pieces;
}

// Starts from the manager's settings, lets the line's keywords override them, then resolves the
// remaining words to speaker, portrait and stage position. Keywords ignore case, and the later of
// two opposing ones wins.
ConversationItem ConversationManager::CreateConversationItem(const std::vector<std::string>& parameters,
                                                             const std::string& text,
                                                             Character* previousCharacter)
{
    ConversationItem item;
    item.Text = text;
    item.ClearPrev = ClearPrev;
    item.WaitForInput = WaitForInput;
    item.FadeDone = FadeDone;
    // The pause travels inside the text as a tag; doubled braces print as single ones, so 1.5
    // seconds appends {w=1.5}.
    if (WaitForSeconds > 0)
        item.Text += fmt::format("{{w={}}}", WaitForSeconds);
    for (const std::string& parameter : parameters)
    {
        const std::string p = ToLower(parameter);
        if (p == "clear" || p == "noclear")
            item.ClearPrev = p == "clear";
        else if (p == "wait" || p == "nowait")
            item.WaitForInput = p == "wait";
        else if (p == "fade" || p == "nofade")
            item.FadeDone = p == "fade";
    }
    if (characters_.empty())
        PopulateCharacterCache();
    int speakerParameter = -1;
    // The first parameter that matches a character names the speaker; later matches are left for
    // the portrait and position lookups.
    for (int i = 0; i < static_cast<int>(parameters.size()) && !item.Character; ++i)
        for (Character* character : characters_)
            if (character->NameStartsWith(parameters[i]))
            {
                item.Character = character;
                speakerParameter = i;
                break;
            }
    // A line that names nobody stays with the speaker of the line before.
    if (!item.Character)
        item.Character = previousCharacter;
    if (!item.Character)
        return item;
    // Marks the speaker, hide and portrait words, so the position lookup below does not try them
    // again.
    std::vector<bool> used(parameters.size(), false);
    if (speakerParameter >= 0)
        used[speakerParameter] = true;
    for (int i = 0; i < static_cast<int>(parameters.size()); ++i)
    {
        if (i == speakerParameter)
            continue;
        const std::string p = ToLower(parameters[i]);
        if (p == "hide")
        {
            item.Hide = true;
            used[i] = true;
        }
        else if ((p == ">>>" || p == "<<<") && !item.Flip)
        {
            item.FacingDirection = p == ">>>" ? FacingDirection::Right : FacingDirection::Left;
            item.Flip = true;
        }
        else if (!item.Portrait)
        {
            // A word that names no portrait stays unmarked and may still be a position. In "john
            // bored left", bored becomes the portrait and left is then looked up on the stage.
            item.Portrait = item.Character->GetPortrait(parameters[i]);
            used[i] = item.Portrait != nullptr;
        }
    }
    // Positions belong to a stage, so without an active one the item has none.
    if (Stage* stage = Stage::GetActiveStage())
        for (int i = 0; i < static_cast<int>(parameters.size()) && !item.Position; ++i)
            if (!used[i])
                item.Position = stage->GetPosition(parameters[i]);
    return item;
}

std::vector<ConversationItem> ConversationManager::Parse(const std::string& script)
{
    // The optional part before a colon holds the parameters, and the rest of the line is the text.
    // "john left: Hi" gives "john left" and "Hi"; a line with no such prefix is all text.
    static const Pattern line(R"(((?<sayParams>[\w "><.'-_]*?):)?(?<text>.*)\r*(\n|$))");
    const int paramsGroup = line.GroupNumber("sayParams");
    const int textGroup = line.GroupNumber("text");
    std::vector<ConversationItem> items;
    Character* previous = nullptr;
    for (const Pattern::Match& match : line.FindAll(script))
    {
        // Group numbers start at 1 but the groups vector at 0. A line without a prefix has no
        // value in this group and yields an empty string.
        const std::string params = match.groups[paramsGroup - 1].value_or("");
        const std::string text = Trim(match.groups[textGroup - 1].value_or(""));
        // Skips blank lines and those whose text starts with two dashes. A line with parameters
        // but no text is kept, since it can still change the stage.
        if ((text.empty() && Trim(params).empty()) || text.starts_with("--"))
            continue;
        ConversationItem item = CreateConversationItem(Split(params), text, previous);
        previous = item.Character;
        items.push_back(std::move(item));
    }
    return items;
}

// Takes the script by value, so the coroutine owns it across its suspensions.
engine::Routine ConversationManager::DoConversation(std::string script)
{
    if (script.empty())
        co_return;
    std::vector<ConversationItem> items = Parse(script);
    Character* current = nullptr;
    Character* previous = nullptr;
    for (ConversationItem& item : items)
    {
        if (item.Character)
            current = item.Character;
        // The speaker's own dialog comes first, then the general one; with neither, the
        // conversation ends here.
        SayDialog* dialog =
            current && current->SetSayDialog() ? current->SetSayDialog() : SayDialog::GetSayDialog();
        if (!dialog)
            co_return;
        engine::Handle<SayDialog> live(dialog);
        dialog->SetActive(true);
        SayDialog::SetActiveSayDialog(dialog);
        if (current && current != previous)
            dialog->SetCharacter(current);
        bool hide = item.Hide;
        // A speaker who is off stage and gets no portrait talks without being shown.
        if (current && !current->State().onScreen && !item.Portrait)
            hide = true;
        if (Stage* stage = Stage::GetActiveStage())
        {
            if (current)
            {
                PortraitState& state = current->State();
                const bool otherPlace = item.Position != state.position.Get();
                // The stage is called only if the portrait or position differs from the
                // character's present state. A move is requested only for a character already on
                // screen who changes place; one coming on appears directly at the new position.
                if (item.Portrait != state.portrait || otherPlace)
                {
                    PortraitOptions options{.character = current,
                                            .portrait = item.Portrait,
                                            .display = hide ? DisplayType::Hide : DisplayType::Show,
                                            .fromPosition = state.position.Get(),
                                            .toPosition = item.Position,
                                            .facing =
                                                item.Flip ? item.FacingDirection : FacingDirection::None,
                                            .move = state.onScreen && otherPlace};
                    if (hide)
                        stage->Hide(std::move(options));
                    else
                        stage->Show(std::move(options));
                }
            }
        }
        else if (item.Portrait)
            dialog->SetCharacterImage(item.Portrait);
        previous = current;
        if (item.Text.empty())
            continue;
        // Shared with the callback, because the dialog may keep that callback after this routine
        // is gone.
        auto done = std::make_shared<bool>(false);
        dialog->Say(item.Text, item.ClearPrev, item.WaitForInput, item.FadeDone, true, false, nullptr,
                    [done] { *done = true; });
        // Polls once per frame. Testing the handle too ends the wait if the dialog is destroyed,
        // as its callback might then never come.
        while (!*done && live)
            co_await engine::NextFrame{};
    }
}

Conversation::Conversation()
{
    clearPrevious.val = true;
    waitForInput.val = true;
    fadeWhenDone.val = true;
}

void Conversation::OnEnter()
{
    manager_.ClearPrev = clearPrevious.Value();
    manager_.WaitForInput = waitForInput.Value();
    manager_.FadeDone = fadeWhenDone.Value();
    manager_.WaitForSeconds = waitForSeconds.Value();
    Flowchart* flowchart = GetFlowchart();
    std::string script = conversationText.Value();
    // Substitution comes before parsing, so a variable's value can also supply a speaker name or
    // parameters.
    if (flowchart)
        script = flowchart->SubstituteVariables(script);
    StartRoutine(Play(std::move(script)));
}

// Awaits the whole conversation before continuing, so the block also goes on when the script is
// empty or no dialog was found.
engine::Routine Conversation::Play(std::string script)
{
    co_await manager_.DoConversation(std::move(script));
    Continue();
}

void Conversation::Describe(engine::Type<Conversation>& type)
{
    type.Base<Command>()
        .Info("Narrative", "Conversation")
        .Member("conversationText", &Conversation::conversationText)
        .Member("clearPrevious", &Conversation::clearPrevious)
        .Member("waitForInput", &Conversation::waitForInput)
        .Member("waitForSeconds", &Conversation::waitForSeconds)
        .Member("fadeWhenDone", &Conversation::fadeWhenDone);
}

} // namespace verdel
