#pragma once

#include "engine/reflect/value_type.h"
#include "engine/routine/routine.h"
#include "flowchart/episode/managed_asset_bundle.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace quillmere
{

// An asset named by tag that is loaded only when first used or preloaded. One per tag is shared by every
// member that names it.
class DeferredAssetBase
{
public:
    DeferredAssetBase(std::string tag, std::shared_ptr<ManagedAssetBundle> bundle)
        : tag_(std::move(tag)),
          bundle_(std::move(bundle))
    {
    }
    virtual ~DeferredAssetBase() = default;
    const std::string& Tag() const { return tag_; }
    const std::shared_ptr<ManagedAssetBundle>& AssetBundle() const { return bundle_; }

protected:
    std::string tag_;
    std::shared_ptr<ManagedAssetBundle> bundle_;
};

template <class T>
class DeferredAsset : public DeferredAssetBase
{
public:
    using DeferredAssetBase::DeferredAssetBase;

    const std::shared_ptr<T>& AssetObject()
    {
        if (!asset_)
            Load();
        return asset_;
    }
    std::shared_ptr<T> Load()
    {
        asset_ = bundle_->LoadAsset<T>(tag_);
        return asset_;
    }
    // A wait for routines: over once the asynchronous load is done and its asset is held.
    engine::WaitUntil Preload()
    {
        auto request = bundle_->LoadAssetAsync<T>(tag_);
        auto* self = this;
        return engine::WaitUntil{[request, self]
                                 {
                                     if (request && !request->IsDone())
                                         return false;
                                     if (request)
                                         self->asset_ = request->template Get<T>();
                                     return true;
                                 }};
    }
    void Unload() { asset_.reset(); }
    // Lets go of the asset here and in its bundle: it lives on only with whoever else holds it, and the next
    // use loads it again.
    void Release()
    {
        asset_.reset();
        if (bundle_ && !bundle_->IsUnloaded())
            bundle_->template Forget<T>(tag_);
    }
    bool IsLoaded() const { return asset_ != nullptr; }

private:
    std::shared_ptr<T> asset_;
};

// How the deferred-asset converter makes and stores the deferred assets of one asset class.
struct DeferredAssetKind
{
    std::string assetName;
    std::function<std::shared_ptr<DeferredAssetBase>(std::string, std::shared_ptr<ManagedAssetBundle>)> make;
    // Stores the shared object in a member; false when it is of another asset class.
    std::function<bool(void* slot, const std::shared_ptr<DeferredAssetBase>&)> assign;
};
const DeferredAssetKind* FindDeferredAssetKind(std::type_index member);
void AddDeferredAssetKind(std::type_index member, DeferredAssetKind kind);

} // namespace quillmere

// A member `std::shared_ptr<DeferredAsset<T>>` is read by the deferred-asset converter.
template <class T>
struct engine::ValueTraits<std::shared_ptr<quillmere::DeferredAsset<T>>>
{
    using Member = std::shared_ptr<quillmere::DeferredAsset<T>>;
    static ValueType Describe()
    {
        quillmere::AddDeferredAssetKind(
            typeid(Member),
            {typeid(T).name(), [](std::string tag, std::shared_ptr<quillmere::ManagedAssetBundle> bundle)
             { return std::make_shared<quillmere::DeferredAsset<T>>(std::move(tag), std::move(bundle)); },
             [](void* slot, const std::shared_ptr<quillmere::DeferredAssetBase>& asset)
             {
                 auto typed = std::dynamic_pointer_cast<quillmere::DeferredAsset<T>>(asset);
                 if (!typed)
                     return false;
                 *static_cast<Member*>(slot) = std::move(typed);
                 return true;
             }});
        return ValueType::Opaque<Member>("deferred asset");
    }
};
