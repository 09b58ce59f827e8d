/*
 * Keeps the objects built so far by tag and by class, and holds back callbacks until the tag they
 * wait for is there. Set files an object and at once runs the GetWhenSet callbacks for its tag,
 * while DeferredSet setters wait for CallDeferredSets. Save and Restore copy all of this, so that
 * a failed chunk can be rolled back.
 */
#include "flowchart/episode/tag_reference_manager.h"

#include <algorithm>
#include <unordered_set>

namespace quillmere
{

// Full copies of the containers, but only a count for the owned entities, which are unique and
// can't be copied.
struct TagReferenceManager::State
{
    std::unordered_map<std::string, engine::ObjectRef> instances;
    std::vector<std::pair<const engine::TypeInfo*, std::vector<engine::ObjectRef>>> byType;
    std::unordered_map<std::string, std::vector<Setter>> deferred;
    std::vector<std::string> deferredOrder;
    std::unordered_map<std::string, std::vector<Setter>> whenSet;
    std::size_t owned = 0;
};

void TagReferenceManager::Set(const std::string& tag, engine::ObjectRef object)
{
    // The tag now leads to the new object, but the class list only grows, so an object replaced
    // under its tag is still found by class.
    instances_[tag] = object;
    auto entry =
        std::find_if(byType_.begin(), byType_.end(), [&](const auto& e) { return e.first == object.type; });
    if (entry == byType_.end())
        byType_.emplace_back(object.type, std::vector<engine::ObjectRef>{object});
    else
        entry->second.push_back(object);
    if (auto waiting = whenSet_.find(tag); waiting != whenSet_.end())
    {
        // Moved out and erased before the calls, so each callback runs once and may itself wait
        // for the same tag again.
        auto callbacks = std::move(waiting->second);
        whenSet_.erase(waiting);
        for (auto& callback : callbacks)
            callback(object);
    }
}

engine::ObjectRef TagReferenceManager::Get(std::string_view tag) const
{
    auto found = instances_.find(std::string(tag));
    return found == instances_.end() ? engine::ObjectRef{} : found->second;
}

void TagReferenceManager::DeferredSet(const std::string& tag, Setter setter)
{
    auto [entry, added] = deferred_.try_emplace(tag);
    if (added)
        deferredOrder_.push_back(tag);
    entry->second.push_back(std::move(setter));
}

void TagReferenceManager::GetWhenSet(const std::string& tag, Setter callback)
{
    // Existing objects are not looked at: a tag that is already set calls back only when it is set
    // again.
    whenSet_[tag].push_back(std::move(callback));
}

void TagReferenceManager::CallDeferredSets()
{
    std::vector<std::string> done;
    for (const std::string& tag : deferredOrder_)
    {
        auto found = instances_.find(tag);
        if (found == instances_.end())
            continue;
        for (auto& setter : deferred_[tag])
            setter(found->second);
        done.push_back(tag);
    }
    // Finished tags are removed after the loop, which walks deferredOrder_; the order list is then
    // cut to the tags still waiting.
    for (const std::string& tag : done)
        deferred_.erase(tag);
    std::erase_if(deferredOrder_, [&](const std::string& tag) { return !deferred_.contains(tag); });
}

std::vector<engine::ObjectRef> TagReferenceManager::GetOfType(const engine::TypeInfo& type) const
{
    std::vector<engine::ObjectRef> found;
    // An object registered under two tags is returned once.
    std::unordered_set<const void*> seen;
    for (const auto& [klass, objects] : byType_)
    {
        if (!klass->Is(type))
            continue;
        for (engine::ObjectRef object : objects)
            if (seen.insert(object.object).second)
                found.push_back(object);
    }
    return found;
}

std::shared_ptr<TagReferenceManager::State> TagReferenceManager::Save() const
{
    return std::make_shared<State>(
        State{instances_, byType_, deferred_, deferredOrder_, whenSet_, owned_.size()});
}

void TagReferenceManager::Restore(const std::shared_ptr<State>& state)
{
    instances_ = state->instances;
    byType_ = state->byType;
    deferred_ = state->deferred;
    deferredOrder_ = state->deferredOrder;
    whenSet_ = state->whenSet;
    // Owned entities are only ever appended, so cutting back to the saved count destroys just
    // those added since.
    owned_.resize(std::min(owned_.size(), state->owned));
}

} // namespace quillmere
