/*
 * Gives the table of global variables its holder object and its lookups. Awake must run before the
 * first twin is made, because GetOrAdd adds the twin to that holder and returns none without it.
 */
#include "flowchart/runtime/global_variables.h"

#include "engine/base/log.h"
#include "flowchart/runtime/flowchart.h"
#include "flowchart/runtime/verdel_manager.h"

namespace verdel
{

void GlobalVariables::Awake()
{
    engine::GameObject& holder = engine::GameObject::Create("GlobalVariables", &Owner());
    holder.AddComponent<Flowchart>();
    holder_ = &holder;
}

Variable* GlobalVariables::GetVariable(const std::string& key) const
{
    auto found = variables_.find(key);
    return found == variables_.end() ? nullptr : found->second;
}

GlobalVariables* CurrentGlobalVariables()
{
    VerdelManager* manager = VerdelManager::Instance();
    // No manager means no table, which TwinOf passes on as none.
    return manager ? manager->GetGlobalVariables() : nullptr;
}

void LogGlobalKindClash(const std::string& key)
{
    engine::Log::Error("A verdel variable of name " + key + " already exists, but of a different type");
}

} // namespace verdel
