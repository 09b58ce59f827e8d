/*
 * Supplies the surroundings in which outfit and character choices can be played as real story
 * commands. Three fakes are connected to the tap hint, wallet and modals ports, a mapping file and
 * a list of entities are written as JSON, and a wardrobe manager is created before the story
 * begins. A test makes the switcher dialogs it needs first, then plays its commands, and then
 * drives the dialogs by calling their click handlers. Entities and story variables are read back
 * through the running GameplayManager, so those lookups need a story to have been started.
 */
#pragma once

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "playback/characters/character_switcher_dialog.h"
#include "playback/characters/story_character_classes.h"
#include "playback/characters/switchable_vesk_character.h"
#include "playback/entities/gem_cost.h"
#include "playback/peers/tap_hint.h"
#include "playback/ports/modals.h"
#include "playback/ports/wallet.h"
#include "playback/wardrobe/outfit_switcher_dialog.h"
#include "playback/wardrobe/wardrobe_manager.h"
#include "playback_fixture.h"
#include "text/widgets/part.h"

#include <fstream>

namespace playback_tests
{

// The hint is reduced to one flag that commands set and clear, so a test can see whether a choice
// announced itself and whether it withdrew the announcement afterwards. The timer calls do
// nothing, which keeps waiting time out of the tests.
class FakeTapHint : public quillmere::TapHint
{
public:
    bool IsInMenu() const override { return inMenu; }
    void SetInMenuCommand() override { inMenu = true; }
    void SetNotInMenuCommand() override { inMenu = false; }
    void StopTimer() override {}
    void StartTimer() override {}
    bool inMenu = false;
};

// A balance, and charges that take `chargeSeconds` and may be refused.
class FakeWallet : public quillmere::Wallet
{
public:
    int Gems() const override { return gems; }
    // The balance and `succeed` are looked at after the wait, so a test may change either while a
    // charge is under way. `cost` is held by reference across that wait, so the GemCost has to
    // live until `done` is called. With 40 gems and a cost of 30, `done(true)` is called and 10
    // gems remain; with 20 gems, `done(false)` is called and the 20 stay.
    engine::Routine ChargeGems(const quillmere::GemCost& cost, std::function<void(bool)> done) override
    {
        co_await engine::WaitSeconds{chargeSeconds};
        const bool ok = succeed && gems >= cost.Cost;
        if (ok)
            gems -= cost.Cost;
        // Refused charges are recorded too, so `charged` lists attempts and not payments. It is
        // filled before `done` runs, so the callback already sees the new entry and balance.
        charged.push_back(cost.Cost);
        done(ok);
    }
    int ReferralGemsReward() const override { return 25; }
    int gems = 0;
    double chargeSeconds = 0;
    bool succeed = true;
    std::vector<int> charged;
};

class FakeModals : public quillmere::Modals
{
public:
    bool IsShowing() const override { return showing; }
    // Opening succeeds whatever the name is, and nothing here sets `showing` back to false. A test
    // that needs the modal closed again has to clear the flag itself.
    bool Open(const std::string& name) override
    {
        opened.push_back(name);
        showing = true;
        return true;
    }
    bool showing = false;
    std::vector<std::string> opened;
};

// An episode whose entities are a character "ann" with a dress set of five items (the second costs 30
// gems), and a slot "hero" whose options are "kim" and "lee", each with a hair set. The story's commands
// are given by each test.
class WardrobeTest : public PlaybackTest
{
protected:
    void SetUp() override
    {
        PlaybackTest::SetUp();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a story can read it. The keys are the TypeTag values used by the
        // entity builders below; a new kind of entity needs an entry here as well.
        std::ofstream(Folder() / "entity-mapping.json") << R"({"Mapping": {
            "character": "Quillmere.Player.Data.VeskCharacter",
            "switchable": "Quillmere.Player.Data.SwitchableVeskCharacter",
            "outfitset": "Quillmere.Player.Data.OutfitItemSet", "outfititem": "Quillmere.Player.Data.OutfitItem",
            "gemcost": "Quillmere.Player.Data.GemCost"}})";
        // The fakes are connected before the wardrobe manager is created, so they are already in
        // place when that component starts.
        engine::Port<quillmere::TapHint>::Connect(&hint);
        engine::Port<quillmere::Wallet>::Connect(&wallet);
        engine::Port<quillmere::Modals>::Connect(&modals);
        engine::GameObject::Create("Wardrobe").AddComponent<quillmere::WardrobeManager>();
    }
    // As EndRun, with the episode's characters gone too, as a new launch finds it.
    void EndEverything()
    {
        EndRun();
        for (auto* character : engine::SceneManager::FindObjectsOfType<quillmere::VeskCharacter>(true))
            engine::GameObject::Destroy(character->Owner());
        RunFrames(1);
    }
    // The objects go first and the ports last: whatever still runs during the final frame can
    // reach the fakes. The ports were given the addresses of members of this fixture, so they have
    // to be disconnected before the fixture itself is destroyed.
    void TearDown() override
    {
        EndRun();
        for (auto* wardrobe : engine::SceneManager::FindObjectsOfType<quillmere::WardrobeManager>(true))
            engine::GameObject::Destroy(wardrobe->Owner());
        for (auto* character : engine::SceneManager::FindObjectsOfType<quillmere::VeskCharacter>(true))
            engine::GameObject::Destroy(character->Owner());
        RunFrames(1);
        engine::Port<quillmere::TapHint>::Disconnect(&hint);
        engine::Port<quillmere::Wallet>::Disconnect(&wallet);
        engine::Port<quillmere::Modals>::Disconnect(&modals);
        PlaybackTest::TearDown();
    }

    // `extra` is pasted in as raw JSON after the Tag, so it must begin with a comma. The name
    // serves as SafeTag, Tag and the end of the EntityTag: "a" becomes "outfititem:a". Nothing is
    // escaped, so names must not hold quotes or backslashes.
    static std::string Item(const std::string& name, const std::string& extra = "")
    {
        return R"({"TypeTag": "outfititem", "EntityTag": "outfititem:)" + name + R"(", "SafeTag": ")" + name +
               R"(", "Tag": ")" + name + "\"" + extra + "}";
    }
    // The array holds only nulls as placeholders, and the real items are named by position in
    // `__TaggedElements`. For {"k1", "k2"} this gives `[null,null]` together with `{"0":
    // "outfititem:k1", "1": "outfititem:k2"}`. Both lists must have the same length, which is why
    // one loop builds them.
    static std::string Set(const std::string& name, std::vector<std::string> items, bool wardrobe = true)
    {
        std::string nulls, tags;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            // The comma goes before each entry but the first, so no trailing comma is left, and an
            // empty list still gives valid JSON.
            nulls += (i ? "," : "") + std::string("null");
            tags += (i ? "," : "") + std::string("\"") + std::to_string(i) + "\": \"outfititem:" + items[i] +
                    "\"";
        }
        return R"({"TypeTag": "outfitset", "EntityTag": "outfitset:)" + name + R"(", "SafeTag": ")" + name +
               R"(", "Label": "__)" + name + R"(", "AllowInWardrobe": )" + (wardrobe ? "true" : "false") +
               R"(, "OutfitItems": [)" + nulls + R"(], "__TaggedElements": {"OutfitItems": {)" + tags + "}}}";
    }
    // The character wears a single set, given by name without its "outfitset:" prefix. SafeTag and
    // NameText are the same word, so a test that compares both expects "lee" twice.
    static std::string Character(const std::string& name, const std::string& set)
    {
        return R"({"TypeTag": "character", "EntityTag": "character:)" + name + R"(", "SafeTag": ")" + name +
               R"(", "NameText": ")" + name + R"(", "OutfitSets": [null],
                 "__TaggedElements": {"OutfitSets": {"0": "outfitset:)" +
               set + "\"}}}";
    }
    // Item "b" gets its price through a reference to "gemcost:b", which stands later in the list
    // than the item. The hair sets are made with AllowInWardrobe false, and the test of a slot's
    // outfit expects the wardrobe to stay empty after a choice from one of them. The slot has the
    // type "switchable" but a "character:" entity tag, so commands name it like a plain character.
    static std::string Entities()
    {
        return "[" + Item("a") + "," + Item("b", R"(, "__TaggedProperties": {"Cost": "gemcost:b"})") + "," +
               Item("c") + "," + Item("d") + "," + Item("e") + "," + Item("k1") + "," + Item("k2") + "," +
               Item("l1") + "," + Item("l2") + "," +
               R"({"TypeTag": "gemcost", "EntityTag": "gemcost:b", "SafeTag": "b", "Tag": "b", "Cost": 30},)" +
               Set("dress", {"a", "b", "c", "d", "e"}) + "," + Set("kimhair", {"k1", "k2"}, false) + "," +
               Set("leehair", {"l1", "l2"}, false) + "," + Character("ann", "dress") + "," +
               Character("kim", "kimhair") + "," + Character("lee", "leehair") + "," +
               R"({"TypeTag": "switchable", "EntityTag": "character:hero", "SafeTag": "hero", "NameText": "Hero",
                   "CharacterOptions": [null, null],
                   "__TaggedElements": {"CharacterOptions": {"0": "character:kim", "1": "character:lee"}}}])";
    }

    // Plays a one-block story of the given commands (JSON), which may name the entities by tag.
    quillmere::GameplayManager& PlayCommands(const std::string& commands,
                                             std::shared_ptr<quillmere::StoryProgress> progress = nullptr)
    {
        // The raw string needs its own delimiter because the flowchart's name ends in a
        // parenthesis followed by a quote, which would close a plain raw string early. The
        // commands land inside the array brackets, so several must be separated by commas.
        const std::string flowchart = R"json({"Name": "Flowchart (intro)", "FirstBlockId": 1,
            "Variables": [{"Key": "path", "Type": "string", "Value": ""}],
            "Blocks": [{"Tag": "b:start", "Name": "Start", "ItemId": 1, "Commands": [)json" +
                                      commands + "]}]}";
        // Only the tags listed here can be used in a test's commands. Most tests end their story
        // with "ask", whose waiting list shows that the story got past the commands before it.
        static const char* mapping = R"({"Version": "1", "Mapping": {"ask": "Tests.Ask",
            "outfit": "Quillmere.Player.Commands.OutfitChoiceCommand",
            "slot-outfit": "Quillmere.Player.Commands.SwitchableCharacterOutfitChoiceCommand",
            "set-outfit": "Quillmere.Player.Commands.SetOutfitCommand",
            "build": "Quillmere.Player.Commands.BuildWardrobeCommand",
            "empty": "Quillmere.Player.Commands.EmptyWardrobeCommand",
            "pick": "Quillmere.Player.Commands.SwitchCharacterCommand"}})";
        auto assets = std::make_shared<quillmere::EpisodeAssets>(flowchart, mapping, Entities(), "",
                                                                 quillmere::ChunkInfo{"intro", "", {3}}, "");
        assets->AssetBundle = Bundle();
        auto& manager = NewManager();
        // A caller that passes its own progress can keep it and hand it to a later run; without
        // one, the story starts from an empty progress.
        manager.StartRoutine(manager.InitialiseIntroContent(
            &story, &story.Episodes[0], progress ? progress : std::make_shared<quillmere::StoryProgress>(),
            assets, {}, true, {}));
        // Playing begins before the first commands have had their effect, so two more frames
        // follow. Tests rely on this when they check that a dialog is showing straight after this
        // call.
        RunUntil([&] { return manager.IsPlaying(); }, 600);
        RunFrames(2);
        return manager;
    }

    template <class T>
    static T* Find(const std::string& entityTag)
    {
        // The tag manager returns an object together with its registered type, and the registry
        // does the conversion to T. The static_cast checks nothing by itself. An unknown tag gives
        // null, so a test that dereferences the result must name an entity that exists.
        auto* tags = quillmere::GameplayManager::Instance()->TagManager();
        engine::ObjectRef ref = tags->Get(entityTag);
        return ref ? static_cast<T*>(ref.type->CastTo(ref.object, *PlaybackTypes().Find<T>())) : nullptr;
    }
    static std::string Var(const std::string& key)
    {
        return quillmere::GameplayManager::Instance()->GetVariable<std::string>(key, "<none>");
    }
    static quillmere::WardrobeManager& Wardrobe() { return *quillmere::WardrobeManager::Instance(); }

    // A switcher on an inactive object with two previews, woken once its parts are set.
    template <class D>
    D& MakeSwitcher()
    {
        // Each call builds its own canvas, so a test can have a character switcher and an outfit
        // switcher side by side. D must offer both display fields and `canvasGroup`, and a further
        // part has to be assigned before the object is made active at the end.
        auto& canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& root = quillmere::widgets::RectOf(canvas);
        auto& object = quillmere::widgets::NewRect("Switcher", root).Owner();
        object.SetActive(false);
        auto& dialog = object.AddComponent<D>();
        dialog.characterDisplay = &quillmere::widgets::NewRect("First", quillmere::widgets::RectOf(object))
                                       .Owner()
                                       .AddComponent<quillmere::CharacterDisplay>();
        dialog.secondCharacterDisplay =
            &quillmere::widgets::NewRect("Second", quillmere::widgets::RectOf(object))
                 .Owner()
                 .AddComponent<quillmere::CharacterDisplay>();
        dialog.canvasGroup = &object.AddComponent<engine::CanvasGroup>();
        object.SetActive(true);
        return dialog;
    }

    // The clock holds still while requests are under way, so a slide is waited for, not counted in frames.
    template <class D>
    void SlideEnds(const D& dialog)
    {
        RunUntil([&] { return !dialog.IsAnimating(); }, 600);
    }

    FakeTapHint hint;
    FakeWallet wallet;
    FakeModals modals;
    quillmere::StoryCharacterClasses classes{PlaybackTypes()};
};

} // namespace playback_tests
