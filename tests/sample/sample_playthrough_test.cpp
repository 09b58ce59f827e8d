// Every sample episode played to its end through the gameplay scene, by taps and a fixed path of choices.
#include "flowchart/runtime/commands/narrative_commands.h"
#include "flowchart/runtime/text/csv_support.h"
#include "playback/inventory/inventory_item.h"
#include "playback/inventory/inventory_manager.h"
#include "playback/localisation/story_localisation.h"
#include "playback/moods/character_behaviour.h"
#include "sample_playthrough.h"

#include <algorithm>

namespace sample_tests
{
namespace
{

// Each language in turn; in each, the line, the speaker's name and the options shown at every answer are the
// table's texts for that language.
TEST_F(SamplePlaythroughTest, EveryEpisodePlaysToItsEndInEachOfItsLanguages)
{
    const std::vector<SampleEpisode>& episodes = Episodes();
    ASSERT_GE(episodes.size(), 7u);
    std::set<std::string> languages;
    for (const SampleEpisode& episode : episodes)
        languages.insert(episode.episode->Languages.begin(), episode.episode->Languages.end());
    ASSERT_EQ(languages, (std::set<std::string>{"ar", "en", "hi"}));
    takeShots = true;
    for (const std::string& language : languages)
    {
        UseLanguage(language);
        std::string story;
        for (const SampleEpisode& episode : episodes)
        {
            const auto& listed = episode.episode->Languages;
            if (std::find(listed.begin(), listed.end(), language) == listed.end())
                continue;
            SCOPED_TRACE(NameOf(episode) + " in " + language);
            // A story's episodes share its saved progress: later ones read the choices of earlier ones.
            if (episode.story->Id != story)
                store = playback_tests::FakeProgressStore(), story = episode.story->Id;
            shown.clear();
            Start(episode, store.Reload());
            ASSERT_TRUE(scene.manager->IsPlaying());
            bool stuck = false;
            const int waits = Answer(-1, &stuck);
            EXPECT_FALSE(stuck) << "the story stopped waiting for the reader after " << waits << " answers";
            const Outcome outcome = Result(waits);
            EXPECT_TRUE(outcome.finished);
            EXPECT_GT(outcome.waits, 5);
            EXPECT_EQ(store.ends, 1) << "the end is recorded once";
            EXPECT_GT(shown.size(), 5u);
            EXPECT_EQ(Untranslated(episode, language), std::vector<std::string>{});
            EndScene();
            store.ends = 0;
        }
    }
}

// Once the language is set, each row of the episode's table reaches the object it names, which then holds the
// row's text for the language; and every line, option and character of the episode has its row.
TEST_F(SamplePlaythroughTest, EveryRowFindsItsObjectAndEveryLineOptionAndNameHasItsRow)
{
    int checked = 0;
    for (const SampleEpisode& episode : Episodes())
        for (const std::string& language : episode.episode->Languages)
        {
            SCOPED_TRACE(NameOf(episode) + " in " + language);
            UseLanguage(language);
            store = playback_tests::FakeProgressStore();
            Start(episode, store.Reload());
            ASSERT_TRUE(WaitForAllChunks());
            const quillmere::StoryLocalisation* localisation = scene.manager->Localisation();
            ASSERT_NE(localisation, nullptr);
            const auto rows = verdel::CSVSupport::Parse(episode.localisation);
            ASSERT_GE(rows.size(), 2u);
            std::size_t column = 2;
            for (std::size_t c = 3; c < rows[0].size(); ++c)
                if (rows[0][c] == language)
                    column = c;
            std::map<std::string, std::string> textOf;
            for (std::size_t r = 1; r < rows.size(); ++r)
            {
                const std::string& key = rows[r][0];
                const std::string id = quillmere::StoryLocalisation::FormatTranslationId(key);
                const std::string text = verdel::CSVSupport::UnescapeLineBreaks(rows[r].at(column));
                textOf[id] = text;
                const std::string tag = key.substr(key.find('.') + 1);
                if (key.starts_with("INVENTORY_ITEM."))
                {
                    const quillmere::InventoryItem* item = scene.inventory->GetItemByTag(tag);
                    EXPECT_TRUE(item && item->Label == text) << key;
                }
                else if (key.starts_with("CHAR_BEHAVIOUR."))
                {
                    const quillmere::CharacterBehaviour* behaviour = scene.behaviours->GetBehaviourByTag(tag);
                    EXPECT_TRUE(behaviour && behaviour->Label == text) << key;
                }
                else
                {
                    const verdel::ILocalizable* object = localisation->FindLocalizable(id);
                    EXPECT_TRUE(object && object->GetStandardText() == text) << key << " finds no object";
                }
                ++checked;
            }
            std::vector<const verdel::ILocalizable*> objects;
            for (auto* say : engine::SceneManager::FindObjectsOfType<verdel::Say>(true))
                objects.push_back(say);
            for (auto* menu : engine::SceneManager::FindObjectsOfType<verdel::Menu>(true))
                objects.push_back(menu);
            for (auto* character : engine::SceneManager::FindObjectsOfType<verdel::Character>(true))
                objects.push_back(character);
            EXPECT_GT(objects.size(), 5u);
            for (const verdel::ILocalizable* object : objects)
            {
                // An object whose id another took first is cached as id + "+" and shares its row.
                std::string id = localisation->CachedIdOf(*object);
                if (id.ends_with('+'))
                    id.pop_back();
                const auto row = textOf.find(id);
                EXPECT_TRUE(row != textOf.end() && row->second == object->GetStandardText())
                    << id << " \"" << object->GetStandardText() << "\" has no row of its text";
            }
            EndScene();
        }
    EXPECT_GT(checked, 100);
}

} // namespace
} // namespace sample_tests
