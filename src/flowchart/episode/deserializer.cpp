/*
 * Builds a flowchart with its blocks and entities from a chunk's texts, as a routine that can
 * pause between blocks. Deserialize moves its arguments into a shared Run, and Build takes that
 * through the manifest, the command mapping, the flowchart's top level, the blocks, the entities
 * and last the deferred tag sets. The order matters: ReadTop makes the converters and the reader
 * that ReadBlock and ReadEntities use. Tags and asset converters belong to the deserializer and
 * outlast a run, so an exception or a cancellation goes to Fail, which destroys what was made and
 * restores the saved tags.
 */
#include "flowchart/episode/deserializer.h"

#include "core/logging/smart_debug.h"
#include "engine/base/log.h"
#include "engine/base/port.h"
#include "engine/io/resources.h"
#include "engine/reflect/json_reader.h"
#include "engine/reflect/reflect_error.h"
#include "engine/reflect/registry.h"
#include "engine/scene/game_object.h"
#include "flowchart/episode/command_reader_converter.h"
#include "flowchart/episode/json_outline.h"
#include "flowchart/episode/managed_asset_bundle.h"
#include "flowchart/episode/pre_read_converter.h"
#include "flowchart/ports/character_classes.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"
#include "flowchart/runtime/flowchart.h"

#include <chrono>
#include <cmath>

namespace quillmere
{
namespace
{
// The outermost bracket counts as level 1, so 200 nested levels pass and the 201st opening bracket
// throws.
constexpr int MaximumDepth = 200;

// Deeper nesting than any chunk needs is refused before parsing, so that nothing recurses without bound.
engine::JsonValue ParseChecked(std::string_view text)
{
    (void)OutlineJson(text, MaximumDepth);
    return engine::JsonValue::Parse(text);
}

// The texts of the blocks, from the file's last "Blocks" member (the one a parse keeps); none or null has
// none.
std::vector<std::string_view> BlockTexts(const std::vector<OutlineMember>& outline)
{
    for (auto member = outline.rbegin(); member != outline.rend(); ++member)
        if (member->KeyIs("Blocks"))
        {
            if (member->value.starts_with('['))
                return member->elements;
            if (member->value != "null")
                throw engine::ReadError("Expected an array (at Blocks)");
            // The search stops at the last "Blocks" even when it is null: an earlier array under
            // the same key is not used instead.
            break;
        }
    return {};
}

double SteadyMilliseconds()
{
    // The fraction of a millisecond is kept here; Build rounds the difference down when it
    // compares.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// What one run needs across its pauses. Build holds it by shared pointer, so the texts, converters
// and reader stay alive while the routine waits for a frame.
struct Deserializer::Run
{
    ChunkFiles files;
    Callback onResult;
    engine::CancellationToken cancel;
    engine::Progress<float> progress;

    // Name of the chunk file being worked on. Build changes it before each stage, because Fail
    // puts it in the log line and hands it to the listener.
    std::string file = "__manifest";
    verdel::Flowchart* flowchart = nullptr;
    DeserializationResult result;
    DeserializedFlowchartObject top;
    engine::JsonValue flowchartJson; // without its blocks, which are parsed one at a time
    // Its keys, values and elements are views into files.flowchartJson, so that string must not be
    // changed or moved while blocks remain to be read.
    std::vector<OutlineMember> outline;
    CommandMapping mapping;
    // This and the next two converters stay null until ReadTop, as they are built from the tags or
    // from the flowchart.
    std::unique_ptr<PreReadConverter> preRead;
    std::unique_ptr<CommandReaderConverter> commands;
    std::unique_ptr<VariableKeyConverter> variableKeys;
    std::unique_ptr<VectorConverter> vectors = std::make_unique<VectorConverter>();
    std::unique_ptr<ColorConverter> colours = std::make_unique<ColorConverter>();
    std::unique_ptr<InventoryItemConverter> items = std::make_unique<InventoryItemConverter>();
    std::unique_ptr<CharacterReaderConverter> characters = std::make_unique<CharacterReaderConverter>();
    // Works with plain pointers to the converters above; being declared after them, it is
    // destroyed before them.
    std::unique_ptr<engine::JsonReader> blockReader;
    // The tags as they stood when Deserialize was called, which keeps what earlier chunks
    // registered when Fail restores them.
    std::shared_ptr<TagReferenceManager::State> savedTags;

    void Report(float value) const
    {
        if (progress)
            progress.Report(value);
    }
};

// deferredAssets_ is given assets_, so the class must go on declaring assets_ first: members are
// built in the order of their declaration.
Deserializer::Deserializer(const engine::Registry& types)
    : types_(types),
      tags_(types),
      deferredAssets_(assets_),
      sliceClock_(&SteadyMilliseconds)
{
}

verdel::Flowchart& Deserializer::CreateBaseFlowchart(const engine::Registry& types)
{
    engine::GameObject& object = engine::GameObject::Create("Deserialized Flowchart");
    auto& flowchart = object.AddComponent<verdel::Flowchart>();
    verdel::Block& initial = flowchart.CreateBlock({0, 0});
    initial.SetBlockName("__InitialBlock");
    // The dialog-setting commands join the setup block once their classes are registered.
    for (std::string_view name : {"Verdel.SetSayDialog", "Verdel.SetMenuDialog"})
        if (auto command = types.Create<verdel::Command>(name))
            initial.CommandList().push_back(&static_cast<verdel::Command&>(
                object.AddComponent(std::unique_ptr<engine::Component>(command.release()))));
    initial.SetExecutionInfo();
    return flowchart;
}

// Not itself a coroutine: the arguments are moved into the Run and the tags saved during the call,
// before Build's routine is made.
engine::Routine Deserializer::Deserialize(ChunkFiles files, Callback onResult,
                                          engine::CancellationToken cancel, engine::Progress<float> progress)
{
    auto run = std::make_shared<Run>();
    run->files = std::move(files);
    run->onResult = std::move(onResult);
    run->cancel = std::move(cancel);
    run->progress = std::move(progress);
    run->savedTags = tags_.Save();
    return Build(run);
}

// Undoes a run that threw or was cancelled. The log line and the listener come first, then the
// objects made are destroyed, and last the tags and the asset converters' records of this run are
// reset. The result callback is not called.
void Deserializer::Fail(Run& run, const std::string& message)
{
    engine::Log::Error("[Deserializer.Deserialize] " + run.file + ": " + message);
    if (failureListener_)
        failureListener_(run.file, message);
    // Still null when the run failed before CreateBaseFlowchart, for example on an unreadable
    // command mapping. Blocks are components of this owner, so they need no separate step.
    if (run.flowchart)
        engine::GameObject::Destroy(run.flowchart->Owner());
    // Characters are kept in a list of their own; an entry that is null or already destroyed is
    // skipped.
    for (engine::GameObject* made : run.characters->Made())
        if (made && !made->IsDestroyed())
            engine::GameObject::Destroy(*made);
    tags_.Restore(run.savedTags);
    assets_.ClearRun();
    deferredAssets_.ClearRun(true);
}

engine::Routine Deserializer::Build(std::shared_ptr<Run> run)
{
    // The handlers below just note the message, and the cleanup runs after the try block, on one
    // path for both kinds of exception.
    std::string failure;
    bool cancelled = false;
    try
    {
        std::shared_ptr<engine::TextAsset> manifest =
            run->files.bundle ? run->files.bundle->AssetBundle()->LoadAsset<engine::TextAsset>("__manifest")
                              : nullptr;
        if (!manifest)
        {
            engine::Log::Error("[Deserializer.Deserialize] Can't find '__manifest' asset in asset bundle.");
            co_return;
        }
        const engine::JsonValue manifestJson = ParseChecked(manifest->text);
        if (!manifestJson.View().IsObject())
            throw engine::ReadError("Expected an object of asset tags");
        std::vector<std::string> tags;
        // The keys alone are used, as the tags that the bundle can supply; the paths are not read.
        for (const auto [tag, path] : manifestJson.View().Members())
            tags.emplace_back(tag);
        assets_.AddBundle(run->files.bundle, tags);

        run->file = "command-mapping.json";
        run->mapping = CommandMapping::Parse(run->files.commandMappingJson);
        // Has to follow the parse, whose assignment replaces the whole mapping and would discard
        // the overrides.
        run->mapping.Overwrite(run->files.overrideMapping);

        run->file = "flowchart.json";
        run->flowchart = &CreateBaseFlowchart(types_);
        ReadTop(*run);
        const std::vector<std::string_view> blocks = BlockTexts(run->outline);
        const std::size_t count = blocks.size();
        double sliceStart = sliceClock_();
        for (std::size_t i = 0; i < count; ++i)
        {
            // Asked before each block. Blocks built up to then go with the flowchart's object in
            // Fail.
            if (run->cancel.IsCancellationRequested())
            {
                SmartDebug::Log("[Deserializer.DeserializeFlowchart] Deserialization cancelled.");
                cancelled = true;
                break;
            }
            try
            {
                // No depth check is needed here, as ReadTop has already run one over the whole
                // text. The temporary value lives until ReadBlock returns, so its view holds for
                // the call.
                ReadBlock(*run, engine::JsonValue::Parse(blocks[i]).View());
            }
            catch (engine::ReadError& error)
            {
                // The index goes in before the key, so that the key ends up in front and the place
                // reads from the outside in.
                error.PrependIndex(i);
                error.PrependKey("Blocks");
                throw;
            }
            // Blocks cover the stretch from 0.2125 to 0.85. With four blocks the first reports
            // 0.85 * (0.25 + 0.75 * 1 / 4), about 0.372, and the last reports 0.85.
            run->Report(0.85f * (0.25f + 0.75f * float(i + 1) / float(count)));
            // After 0.9 ms the next block follows in the same frame; after 1.0 ms or more the
            // routine waits. The last block causes no wait, since nothing is left to spread out.
            if (i + 1 < count && std::floor(sliceClock_() - sliceStart) >= 1.0)
            {
                co_await engine::NextFrame{};
                // Restarted after the wait, or the time between frames would count against the new
                // slice.
                sliceStart = sliceClock_();
            }
        }
        if (!cancelled)
        {
            // The flowchart's phase is over: its own last step, then the run's.
            run->Report(0.85f);
            engine::Log::Info("Deserialized flowchart with bundling ID: '" +
                              run->top.BundlingId.value_or("") + "'.");
            // Catches a cancellation that came during the last block, or in a chunk with no
            // blocks. From here on the token is not asked again.
            if (run->cancel.IsCancellationRequested())
                cancelled = true;
        }
        if (!cancelled)
        {
            run->Report(0.85f);
            run->file = "entities.json";
            ReadEntities(*run);
            run->Report(0.95f);
            run->file = "flowchart.json";
            // Comes after the blocks and entities have set their tags, so that a reference may
            // name something read later than itself. The file name is set back first, so a fault
            // here is reported under the flowchart.
            tags_.CallDeferredSets();
        }
    }
    catch (const engine::ReadError& error)
    {
        failure = error.what();
    }
    catch (const std::exception& error)
    {
        failure = error.what();
    }
    if (!failure.empty())
    {
        Fail(*run, failure);
        co_return;
    }
    // Cancelling takes the same way out as a fault, so the listener is told of it too, with
    // "cancelled" as the message.
    if (cancelled)
    {
        Fail(*run, "cancelled");
        co_return;
    }
    DeserializationResult& result = run->result;
    result.Flowchart = run->flowchart;
    // Both lists must be taken before ClearRun, because the converters are shared with the next
    // chunk's run. The tags are left as they are, for later chunks to refer to.
    result.AssetsToIds = assets_.AssetsThisRun();
    result.DeferredAssets = deferredAssets_.AssetsThisRun();
    assets_.ClearRun();
    deferredAssets_.ClearRun();
    run->Report(1.0f);
    run->onResult(std::move(result));
}

void Deserializer::ReadTop(Run& run)
{
    // The blocks are most of the file: their texts are kept, and each is parsed when its turn comes.
    run.outline = OutlineJson(run.files.flowchartJson, MaximumDepth);
    run.flowchartJson = engine::JsonValue::ParseLeavingOut(run.files.flowchartJson, "Blocks");
    verdel::Flowchart& flowchart = *run.flowchart;
    run.preRead = std::make_unique<PreReadConverter>(tags_);
    // Local, because it serves just the top-level reader; the block reader gets variableKeys in
    // its place.
    VariableConverter variables(flowchart);
    run.commands = std::make_unique<CommandReaderConverter>(flowchart, run.mapping, *run.preRead);
    engine::JsonReader top(types_,
                           {run.preRead.get(), run.vectors.get(), run.colours.get(), &assets_,
                            &deferredAssets_, &variables, run.commands.get()},
                           engine::MemberSelection::All);
    top.Read(run.flowchartJson.View(), run.top);
    flowchart.SetVersion(run.top.Version);
    // Without an id in the file, the flowchart keeps the one it has.
    if (run.top.LocalizationId)
        flowchart.SetLocalizationId(*run.top.LocalizationId);
    flowchart.Owner().SetName(run.top.Name);
    run.result.DefaultLanguage = run.top.DefaultLanguage;
    run.result.TotalCheckpoints = run.top.TotalCheckpoints;
    run.Report(0.85f * 0.15f);
    engine::Log::Info("[Vesk Version: " + run.top.VeskVersion + "]");

    run.variableKeys = std::make_unique<VariableKeyConverter>(flowchart);
    run.blockReader = std::make_unique<engine::JsonReader>(
        types_,
        std::vector<engine::JsonConverter*>{run.variableKeys.get(), run.preRead.get(), run.vectors.get(),
                                            run.colours.get(), run.items.get(), &assets_, &deferredAssets_,
                                            run.commands.get()},
        engine::MemberSelection::All);
    // 0.2125, the value from which Build's formula for the blocks goes on.
    run.Report(0.85f * 0.25f);
}

void Deserializer::ReadBlock(Run& run, engine::JsonView json)
{
    DeserializedBlock record;
    run.blockReader->Read(json, record);
    // Optional members tell a missing property from an empty one: an empty "Commands" array
    // passes, a left-out one throws. Both checks come before the block component is added.
    if (!record.Tag)
        throw engine::ReadError("Block contains no 'Tag' property.");
    if (!record.Commands)
        throw engine::ReadError("Block contains no 'Commands' property.");
    // Made directly with the file's name and id, which CreateBlock's unique name and next id would give way
    // to.
    auto& block = run.flowchart->Owner().AddComponent<verdel::Block>();
    block.CommandList() = std::move(*record.Commands);
    block.SetBlockName(record.Name);
    block.SetItemId(record.ItemId);
    block.Rect().x = record.PositionX;
    block.Rect().y = record.PositionY;
    tags_.Set(*record.Tag, {types_.Find<verdel::Block>(), &block});
    // Called once the command list is in place, as for the setup block.
    block.SetExecutionInfo();
    // With a FirstBlockId of -1 the first block read is taken; with 7, the first whose item id is
    // 7. If no block matches, InitialBlock stays null.
    if (!run.result.InitialBlock && (run.top.FirstBlockId == -1 || run.top.FirstBlockId == block.ItemId()))
        run.result.InitialBlock = &block;
}

void Deserializer::ReadEntities(Run& run)
{
    // Loaded at most once and kept for later chunks. When neither resource name is found, an empty
    // mapping is kept, so the resources are not asked again.
    if (!entityMapping_)
    {
        auto text = engine::Resources::LoadText("entity-mapping.json");
        if (!text)
            text = engine::Resources::LoadText("entity-mapping");
        entityMapping_ = text ? CommandMapping::Parse(*text) : CommandMapping{};
    }
    // This text has not been outlined before, so its depth is checked here.
    const engine::JsonValue json = ParseChecked(run.files.entitiesJson);
    if (!json.View().IsArray())
        throw engine::ReadError("Expected an array of entities");
    engine::JsonReader reader(types_,
                              {run.preRead.get(), run.vectors.get(), run.colours.get(), run.items.get(),
                               &assets_, &deferredAssets_, run.characters.get()},
                              engine::MemberSelection::Public);
    const engine::TypeInfo* entityBase = types_.Find<TaggedEntity>();
    auto* characters = engine::Port<CharacterClasses>::Get();
    for (std::size_t i = 0; i < json.View().Size(); ++i)
    {
        try
        {
            const engine::JsonView object = json.View()[i];
            if (!object.IsObject())
                throw engine::ReadError("Expected an entity object");
            const engine::JsonView typeTag = object.Find("TypeTag");
            if (!typeTag.Exists())
                throw engine::ReadError("Could not find TypeTag property.");
            const std::string tag(typeTag.AsString());
            const engine::TypeInfo* type = entityMapping_->GetCommandType(types_, tag);
            if (!type)
                throw engine::ReadError("Could not find type with tag: '" + tag + "'.");
            engine::ObjectRef ref;
            TaggedEntity* entity = nullptr;
            // Without a registered character port, or for a type that is no character, the entity
            // is made as a plain object in the other branch.
            if (characters && characters->CharacterType() && type->Is(*characters->CharacterType()))
            {
                MadeCharacter made =
                    run.characters->Make(object, type == characters->SwitchableCharacterType(), reader);
                ref = made.component;
                entity = made.entity;
                run.preRead->RecordReferences(object, ref, types_);
            }
            else
            {
                std::string reason;
                std::unique_ptr<TaggedEntity> owned =
                    entityBase ? types_.Create<TaggedEntity>(type->FullName(), &reason) : nullptr;
                if (!owned)
                    throw engine::ReadError(type->FullName() + " is not an entity: " + reason);
                entity = owned.get();
                // The cast to void* gives the start of the complete object, which is what belongs
                // with its full type; a TaggedEntity pointer could point at a base inside it. Both
                // pointers are taken before the move below empties the owner.
                ref = {type, dynamic_cast<void*>(owned.get())};
                tags_.Own(std::move(owned));
                run.preRead->ReadInto(object, ref, reader);
            }
            // Others find an entity only by its tag; one without would stand under the empty tag.
            if (entity->EntityTag().empty())
                throw engine::ReadError("The entity has no 'EntityTag'.");
            tags_.Set(entity->EntityTag(), ref);
            run.result.Entities.push_back(entity);
        }
        catch (engine::ReadError& error)
        {
            // The file's top level is the array itself, so the index has no key in front of it.
            error.PrependIndex(i);
            throw;
        }
    }
}

// "Blocks" is not among the members, as ReadTop leaves it out of the parse and reads it through
// the outline.
void DeserializedFlowchartObject::Describe(engine::Type<DeserializedFlowchartObject>& type)
{
    using T = DeserializedFlowchartObject;
    type.Member("Name", &T::Name)
        .Member("Version", &T::Version)
        .Member("VeskVersion", &T::VeskVersion)
        .Member("LocalizationId", &T::LocalizationId)
        .Member("DefaultLanguage", &T::DefaultLanguage)
        .Member("Variables", &T::Variables)
        .Member("FirstBlockId", &T::FirstBlockId)
        .Member("TotalCheckpoints", &T::TotalCheckpoints)
        .Member("BundlingId", &T::BundlingId);
}

void DeserializedBlock::Describe(engine::Type<DeserializedBlock>& type)
{
    using T = DeserializedBlock;
    type.Member("Tag", &T::Tag)
        .Member("Commands", &T::Commands)
        .Member("PositionX", &T::PositionX)
        .Member("PositionY", &T::PositionY)
        .Member("Name", &T::Name)
        .Member("ItemId", &T::ItemId)
        .Member("IsFirstBlock", &T::IsFirstBlock);
}

} // namespace quillmere
