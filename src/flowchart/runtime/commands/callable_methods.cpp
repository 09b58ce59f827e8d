/*
 * Keeps one process-wide table from a component's runtime type to its registered name and methods.
 * Registration fills it through Add, and lookups read it by the dynamic type of the component they
 * get, so a method registered for a base class is not found on an object of a derived one.
 */
#include "flowchart/runtime/commands/callable_methods.h"

#include <map>
#include <unordered_map>

namespace verdel
{
namespace
{
struct ClassMethods
{
    std::string className;
    // The transparent comparison lets Find search with a string_view without building a string.
    std::map<std::string, CallableMethods::Method, std::less<>> methods;
};

std::unordered_map<std::type_index, ClassMethods>& Table()
{
    static std::unordered_map<std::type_index, ClassMethods> table;
    return table;
}
} // namespace

const CallableMethods::Method* CallableMethods::Find(const engine::Component& component,
                                                     std::string_view methodName)
{
    auto found = Table().find(typeid(component));
    if (found == Table().end())
        return nullptr;
    auto method = found->second.methods.find(methodName);
    return method == found->second.methods.end() ? nullptr : &method->second;
}

std::string CallableMethods::ClassName(const engine::Component& component)
{
    auto found = Table().find(typeid(component));
    return found == Table().end() ? std::string() : found->second.className;
}

void CallableMethods::Add(std::type_index type, std::string className, std::string methodName, Method method)
{
    // Registering a method name again replaces the earlier method, and the latest class name wins.
    ClassMethods& entry = Table()[type];
    entry.className = std::move(className);
    entry.methods[std::move(methodName)] = std::move(method);
}

} // namespace verdel
