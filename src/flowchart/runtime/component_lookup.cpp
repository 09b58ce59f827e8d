/*
 * Keeps one process-wide table from class to finder function, filled by Add and read by For, with
 * a mutex around each access.
 */
#include "flowchart/runtime/component_lookup.h"

#include <mutex>
#include <unordered_map>

namespace verdel
{
namespace
{
struct Table
{
    std::mutex lock;
    std::unordered_map<std::type_index, ComponentLookup::Find> finds;
};

Table& Lookups()
{
    // Built on first use, so registration during static initialisation finds it ready.
    static Table table;
    return table;
}
} // namespace

ComponentLookup::Find ComponentLookup::For(std::type_index type)
{
    Table& table = Lookups();
    std::lock_guard guard(table.lock);
    auto found = table.finds.find(type);
    return found == table.finds.end() ? nullptr : found->second;
}

void ComponentLookup::Add(std::type_index type, Find find)
{
    Table& table = Lookups();
    std::lock_guard guard(table.lock);
    // Registering a class again replaces its finder.
    table.finds[type] = find;
}

} // namespace verdel
