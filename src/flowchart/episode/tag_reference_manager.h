#pragma once

#include "engine/reflect/registry.h"
#include "flowchart/episode/tagged_entity.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quillmere
{

// Everything built from a playthrough's chunks, by tag and by class, with the references still waiting for
// their tag. A later registration under a tag replaces the earlier one.
class TagReferenceManager
{
public:
    using Setter = std::function<void(engine::ObjectRef)>;

    explicit TagReferenceManager(const engine::Registry& types) : types_(&types) {}

    void Set(const std::string& tag, engine::ObjectRef object);
    engine::ObjectRef Get(std::string_view tag) const;
    bool IsSet(std::string_view tag) const { return Get(tag).object != nullptr; }
    void DeferredSet(const std::string& tag, Setter setter);
    void GetWhenSet(const std::string& tag, Setter callback);
    // Runs the waiting setters of every tag registered by now, in the order the tags were first deferred;
    // the others keep waiting.
    void CallDeferredSets();

    // Every object whose class is `type` or derives from it, by class in order of first registration.
    std::vector<engine::ObjectRef> GetOfType(const engine::TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetOfType() const
    {
        std::vector<T*> found;
        if (const engine::TypeInfo* type = types_->Find<T>())
            for (engine::ObjectRef ref : GetOfType(*type))
                found.push_back(static_cast<T*>(ref.type->CastTo(ref.object, *type)));
        return found;
    }

    // Entities that no scene owns live as long as the registry.
    void Own(std::unique_ptr<TaggedEntity> entity) { owned_.push_back(std::move(entity)); }
    std::size_t PendingCount() const { return deferredOrder_.size(); }

    // What a failed chunk leaves behind is undone by going back to the state before it.
    struct State;
    std::shared_ptr<State> Save() const;
    void Restore(const std::shared_ptr<State>& state);

private:
    const engine::Registry* types_;
    std::unordered_map<std::string, engine::ObjectRef> instances_;
    std::vector<std::pair<const engine::TypeInfo*, std::vector<engine::ObjectRef>>> byType_;
    std::unordered_map<std::string, std::vector<Setter>> deferred_;
    std::vector<std::string> deferredOrder_;
    std::unordered_map<std::string, std::vector<Setter>> whenSet_;
    std::vector<std::unique_ptr<TaggedEntity>> owned_;
};

} // namespace quillmere
