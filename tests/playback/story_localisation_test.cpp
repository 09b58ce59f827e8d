// The episode's translation table written into the story: lines, options, names and the name prompt in the
// reader's language, string references and variables inside translated text, the set-language command.
#include "engine/scene/game_object.h"
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/variable.h"
#include "playback/characters/vesk_character.h"
#include "playback/commands/menu_command.h"
#include "playback/commands/player_input_command.h"
#include "playback/commands/say_commands.h"
#include "playback/localisation/story_localisation.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace playback_tests
{
namespace
{
using namespace quillmere;

const char* Table = "Key,Description,Standard,hi,ar\n"
                    "CHARACTER.Meera,Name,Meera,मीरा,ميرا\n"
                    "SAY.loc.1.Meera,Say,\"Hello, {$name}\",\"नमस्ते, {$name}\",\"مرحبا، {$name}\"\n"
                    "MENU.loc.2,Menu,Catch the lanterns,लालटेनें थाम लें,\n"
                    "PLAYERINPUT.loc.3.,Prompt,__AskName,__AskNameHi,__AskNameAr\n"
                    "NOTE.lamp.text,Note,the lamp of {$name},{$name} का दीया,مصباح {$name}\n";

// One chunk's objects as the deserializer leaves them: a flowchart with its variable, a character, a line,
// an option and a name prompt.
struct Story
{
    Story()
    {
        auto& object = engine::GameObject::Create("Flowchart (intro)");
        flowchart = &object.AddComponent<verdel::Flowchart>();
        flowchart->SetLocalizationId("loc");
        auto& name = object.AddComponent<verdel::StringVariable>();
        name.SetKey("name");
        name.SetScope(verdel::VariableScope::Public);
        name.value_ = "Asha";
        flowchart->Variables().push_back(&name);
        meera = &engine::GameObject::Create("Meera").AddComponent<VeskCharacter>();
        meera->nameText = "Meera";
        line = &object.AddComponent<SayCommand>();
        line->SetItemId(1);
        line->storyText = "Hello, {$name}";
        line->character = meera;
        option = &object.AddComponent<MenuCommand>();
        option->SetItemId(2);
        option->text = "Catch the lanterns";
        prompt = &object.AddComponent<PlayerInputCommand>();
        prompt->SetItemId(3);
        prompt->inputLabel = "__AskName";
        localisation = &engine::GameObject::Create("Localization").AddComponent<StoryLocalisation>();
        localisation->SetLocalizationFromString(Table);
    }
    ~Story()
    {
        for (engine::Component* component :
             std::initializer_list<engine::Component*>{flowchart, meera, localisation})
            engine::GameObject::Destroy(component->Owner());
    }

    verdel::Flowchart* flowchart = nullptr;
    VeskCharacter* meera = nullptr;
    SayCommand* line = nullptr;
    MenuCommand* option = nullptr;
    PlayerInputCommand* prompt = nullptr;
    StoryLocalisation* localisation = nullptr;
};

using StoryLocalisationTest = testing_support::EngineTest;

TEST_F(StoryLocalisationTest, TheReadersColumnReachesLinesOptionsNamesAndThePrompt)
{
    struct Case
    {
        const char *language, *defaultLanguage, *line, *option, *name, *prompt;
    } cases[] = {
        {"hi", "en", "नमस्ते, Asha", "लालटेनें थाम लें", "मीरा", "__AskNameHi"},
        // An empty cell leaves the text as authored.
        {"ar", "en", "مرحبا، Asha", "Catch the lanterns", "ميرا", "__AskNameAr"},
        // A language the table does not list reads the standard texts.
        {"fr", "en", "Hello, Asha", "Catch the lanterns", "Meera", "__AskName"},
        // The reader's language is the episode's own: its standard texts, whatever the columns say.
        {"hi", "hi", "Hello, Asha", "Catch the lanterns", "Meera", "__AskName"},
    };
    for (const Case& c : cases)
    {
        Story story;
        story.localisation->SetActiveLanguage(c.language, c.defaultLanguage, true);
        SCOPED_TRACE(std::string(c.language) + " of " + c.defaultLanguage);
        EXPECT_EQ(story.flowchart->SubstituteVariables(story.line->storyText), c.line);
        EXPECT_EQ(story.option->text, c.option);
        EXPECT_EQ(story.meera->NameText(), c.name);
        EXPECT_EQ(story.prompt->inputLabel, c.prompt);
        EXPECT_EQ(story.localisation->ActiveLanguage(), c.language);
        RunFrames(1);
    }
}

// The story's table is a substitution handler: "{$id}" in any substituted text reads the active language's
// text, whose own placeholders the next pass resolves; an id the table lacks stays.
TEST_F(StoryLocalisationTest, StringReferencesReadTheActiveLanguage)
{
    Story story;
    story.localisation->SetActiveLanguage("hi", "en", true);
    EXPECT_EQ(story.flowchart->SubstituteVariables("{$NOTE.lamp.text}!"), "Asha का दीया!");
    EXPECT_EQ(story.flowchart->SubstituteVariables("{$NOTE.lamp.none}"), "{$NOTE.lamp.none}");
    story.localisation->SetActiveLanguage("fr", "en", false);
    EXPECT_EQ(story.flowchart->SubstituteVariables("{$NOTE.lamp.text}"), "the lamp of Asha");
    EXPECT_EQ(story.option->text, "लालटेनें थाम लें") << "the standard texts reach objects only when forced";
}

TEST_F(StoryLocalisationTest, TheSetLanguageCommandSwitchesTheStory)
{
    Story story;
    story.localisation->SetActiveLanguage("hi", "en", true);
    auto& command = story.flowchart->Owner().AddComponent<verdel::SetLanguage>();
    command.SetItemId(4);
    command._languageCode.val = "ar";
    command.OnEnter();
    EXPECT_EQ(story.meera->NameText(), "ميرا");
    EXPECT_EQ(story.localisation->ActiveLanguage(), "ar");
    verdel::Localization::SetMostRecentLanguage("");
}

// A second object with a taken id is cached as id + "+": it takes the text only once the first is gone.
TEST_F(StoryLocalisationTest, ASecondObjectWithTheSameIdTakesTheTextOnlyWhenTheFirstIsGone)
{
    Story story;
    auto& object = engine::GameObject::Create("Flowchart (copy)");
    object.AddComponent<verdel::Flowchart>().SetLocalizationId("loc");
    auto& twin = object.AddComponent<MenuCommand>();
    twin.SetItemId(2);
    twin.text = "Catch the lanterns";
    story.localisation->SetActiveLanguage("hi", "en", true);
    EXPECT_EQ(story.option->text, "लालटेनें थाम लें");
    EXPECT_EQ(twin.text, "Catch the lanterns");
    engine::GameObject::Destroy(*story.option);
    RunFrames(1);
    story.localisation->SetActiveLanguage("hi", "en", true);
    EXPECT_EQ(twin.text, "लालटेनें थाम लें");
    engine::GameObject::Destroy(object);
}

} // namespace
} // namespace playback_tests
