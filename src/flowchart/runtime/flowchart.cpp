/*
 * Starts and stops the blocks on its own game object, gives access to variables by key and
 * replaces "{$key}" placeholders in text. Blocks are looked up afresh on each call, and each
 * started block runs as a routine of the flowchart. While enabled, a flowchart is in the shared
 * list and registered as a substitution handler, which offers its public variables to text from
 * elsewhere. Its private ones are used only in its own SubstituteVariables.
 */
#include "flowchart/runtime/flowchart.h"

#include "engine/base/log.h"
#include "flowchart/runtime/block.h"
#include "flowchart/runtime/command.h"

#include <algorithm>

namespace verdel
{
namespace
{
constexpr int SubstitutionDepth = 5;

std::vector<Flowchart*>& Cached()
{
    static std::vector<Flowchart*> flowcharts;
    return flowcharts;
}

// Each "{$key}" of the text: the pattern "{\$.*?}", whose dot stops at a line end.
template <class F>
void ForEachPlaceholder(const std::string& text, F&& visit)
{
    std::size_t at = 0;
    while ((at = text.find("{$", at)) != std::string::npos)
    {
        // Finds whichever comes first, the closing brace or a line end. If neither follows, no
        // later placeholder can be complete either, so the scan ends.
        const std::size_t close = text.find_first_of("}\n", at + 2);
        if (close == std::string::npos)
            return;
        if (text[close] == '\n')
        {
            // The placeholder is broken by a line end, so the search resumes just past its brace:
            // "{$a", a line end and "{$b}" yield only "{$b}".
            at += 1;
            continue;
        }
        // Passes the whole match and the bare key. In "Hi {$name}!" at is 3 and close is 9, which
        // gives the 7 characters "{$name}" and the 4 characters "name".
        visit(text.substr(at, close + 1 - at), std::string_view(text).substr(at + 2, close - at - 2));
        at = close + 1;
    }
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // Steps over the inserted text, so a value that contains its own placeholder cannot make this
    // loop forever.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

bool Substitute(const std::vector<Variable*>& variables, VariableScope scope, std::string& text)
{
    bool changed = false;
    // The scan reads a copy because the replacements change text, and the keys are views into the
    // string being scanned.
    const std::string source = text;
    ForEachPlaceholder(source,
                       [&](const std::string& match, std::string_view key)
                       {
                           // Null entries are skipped, and a key with no variable in this scope
                           // leaves its placeholder in place for a later pass. The search for the
                           // match avoids work when an earlier replacement has already removed it.
                           for (Variable* variable : variables)
                               if (variable && variable->Scope() == scope && variable->Key() == key &&
                                   text.find(match) != std::string::npos)
                               {
                                   ReplaceAll(text, match, variable->ToText());
                                   changed = true;
                               }
                       });
    return changed;
}
} // namespace

const std::vector<Flowchart*>& Flowchart::CachedFlowcharts()
{
    return Cached();
}

void Flowchart::OnEnable()
{
    auto& cached = Cached();
    // Guards against a second entry for the same flowchart.
    if (std::find(cached.begin(), cached.end(), this) == cached.end())
        cached.push_back(this);
    StringSubstituter::RegisterHandler(*this);
}

void Flowchart::OnDisable()
{
    std::erase(Cached(), this);
    StringSubstituter::UnregisterHandler(*this);
}

bool Flowchart::ExecuteBlock(Block* block, int commandIndex, Action onComplete)
{
    // Each refusal logs, returns false and drops onComplete without calling it. True means that
    // the block was started, not that it has finished.
    if (!block)
    {
        engine::Log::Error("Block must not be null");
        return false;
    }
    if (&block->Owner() != &Owner())
    {
        engine::Log::Error("Block must belong to the same gameobject as this Flowchart");
        return false;
    }
    if (block->IsExecuting())
    {
        engine::Log::Warning(block->BlockName() + " cannot be called/executed, it is already running.");
        return false;
    }
    StartRoutine(block->Execute(commandIndex, std::move(onComplete)));
    return true;
}

void Flowchart::ExecuteBlock(std::string_view blockName)
{
    Block* block = FindBlock(blockName);
    if (!block)
    {
        engine::Log::Error("Block " + std::string(blockName) + "does not exist");
        return;
    }
    // A block that is already running logs two warnings, one from the overload called here and one
    // from this line.
    if (!ExecuteBlock(block))
        engine::Log::Warning("Block " + std::string(blockName) + "failed to execute");
}

bool Flowchart::ExecuteIfHasBlock(std::string_view blockName)
{
    if (!HasBlock(blockName))
        return false;
    ExecuteBlock(blockName);
    return true;
}

void Flowchart::StopBlock(std::string_view blockName)
{
    Block* block = FindBlock(blockName);
    if (!block)
    {
        engine::Log::Error("Block " + std::string(blockName) + "does not exist");
        return;
    }
    if (block->IsExecuting())
        block->Stop();
}

void Flowchart::StopAllBlocks()
{
    // GetBlocks returns a list of its own, so the loop does not walk the object's component list
    // while blocks stop.
    for (Block* block : GetBlocks())
        if (block->IsExecuting())
            block->Stop();
}

std::vector<Block*> Flowchart::GetBlocks() const
{
    return Owner().GetComponents<Block>();
}

Block* Flowchart::FindBlock(std::string_view blockName) const
{
    for (Block* block : GetBlocks())
        if (block->BlockName() == blockName)
            return block;
    return nullptr;
}

std::string Flowchart::GetUniqueBlockKey(std::string_view originalKey, const Block* ignore) const
{
    std::string base(originalKey);
    // Trailing spaces are dropped first, so a name of spaces alone becomes "New Block". If "Intro"
    // and "Intro 1" are taken, the result is "Intro 2". The ignored block does not count, which
    // lets it keep its present name.
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    if (base.empty())
        base = "New Block";
    const auto blocks = GetBlocks();
    auto taken = [&](const std::string& name)
    {
        return std::any_of(blocks.begin(), blocks.end(),
                           [&](const Block* b) { return b != ignore && b->BlockName() == name; });
    };
    std::string key = base;
    for (int suffix = 1; taken(key); ++suffix)
        key = base + " " + std::to_string(suffix);
    return key;
}

Block& Flowchart::CreateBlock(glm::vec2 position)
{
    // Blocks and commands share one range of ids, so both are searched. The first item gets 0, and
    // after a largest id of 7 the next is 8. This happens before the new block is added, so its
    // initial id plays no part.
    int largest = -1;
    for (const auto& component : Owner().Components())
    {
        if (auto* block = dynamic_cast<const Block*>(component.get()))
            largest = std::max(largest, block->ItemId());
        else if (auto* command = dynamic_cast<const Command*>(component.get()))
            largest = std::max(largest, command->ItemId());
    }
    Block& block = Owner().AddComponent<Block>();
    block.Rect().x = position.x;
    block.Rect().y = position.y;
    // The block is already on the object, so it is passed as the one to ignore; otherwise its own
    // name would count as taken.
    block.SetBlockName(GetUniqueBlockKey(block.BlockName(), &block));
    block.SetItemId(largest + 1);
    return block;
}

bool Flowchart::HasExecutingBlocks() const
{
    return !GetExecutingBlocks().empty();
}

std::vector<Block*> Flowchart::GetExecutingBlocks() const
{
    std::vector<Block*> executing;
    for (Block* block : GetBlocks())
        if (block->IsExecuting())
            executing.push_back(block);
    return executing;
}

const std::string& Flowchart::GetName() const
{
    return Owner().Name();
}

bool Flowchart::IsActive() const
{
    return Owner().ActiveInHierarchy();
}

void Flowchart::RegisterCommandRun(const Block& block, const Command& command)
{
    LastBlockId = block.ItemId();
    LastCommandId = command.ItemId();
}

Variable* Flowchart::GetVariable(std::string_view key) const
{
    // The first variable with the key wins, whatever its scope.
    for (Variable* variable : variables_)
        if (variable && variable->Key() == key)
            return variable;
    return nullptr;
}

void Flowchart::WarnMissing(std::string_view key) const
{
    engine::Log::Warning("Variable " + std::string(key) + " not found.");
}

bool Flowchart::GetBooleanVariable(std::string_view key) const
{
    // This getter and the three after it fall back to false, zero or an empty string when the
    // lookup gives null, so a result alone does not show that the variable exists.
    auto* v = GetVariable<BooleanVariable>(key);
    return v ? v->Value() : false;
}
std::int32_t Flowchart::GetIntegerVariable(std::string_view key) const
{
    auto* v = GetVariable<IntegerVariable>(key);
    return v ? v->Value() : 0;
}
float Flowchart::GetFloatVariable(std::string_view key) const
{
    auto* v = GetVariable<FloatVariable>(key);
    return v ? v->Value() : 0.0f;
}
std::string Flowchart::GetStringVariable(std::string_view key) const
{
    auto* v = GetVariable<StringVariable>(key);
    return v ? v->Value() : std::string();
}
void Flowchart::SetBooleanVariable(std::string_view key, bool value)
{
    // The setters change an existing variable and do not create one; if the lookup gives null, the
    // value is dropped.
    if (auto* v = GetVariable<BooleanVariable>(key))
        v->SetValue(value);
}
void Flowchart::SetIntegerVariable(std::string_view key, std::int32_t value)
{
    if (auto* v = GetVariable<IntegerVariable>(key))
        v->SetValue(value);
}
void Flowchart::SetFloatVariable(std::string_view key, float value)
{
    if (auto* v = GetVariable<FloatVariable>(key))
        v->SetValue(value);
}
void Flowchart::SetStringVariable(std::string_view key, std::string value)
{
    if (auto* v = GetVariable<StringVariable>(key))
        v->SetValue(std::move(value));
}

std::string Flowchart::SubstituteVariables(const std::string& text) const
{
    std::string working = text;
    // Private variables go first, so within this flowchart they win over public ones with the same
    // key.
    bool changed = Substitute(variables_, VariableScope::Private, working);
    StringSubstituter substituter(SubstitutionDepth);
    // The call stands to the left of the "or" so that it runs even when the private pass has
    // already changed something.
    changed = substituter.SubstituteStrings(working) || changed;
    return changed ? working : text;
}

bool Flowchart::SubstituteStrings(std::string& text)
{
    // Called for text that may belong to another flowchart, so only public variables are offered.
    return Substitute(variables_, VariableScope::Public, text);
}

void Flowchart::Describe(engine::Type<Flowchart>& type)
{
    type.Member("version", &Flowchart::version_)
        .Member("variables", &Flowchart::variables_)
        .Member("description", &Flowchart::description_)
        .Member("localizationId", &Flowchart::localizationId_);
}

} // namespace verdel
