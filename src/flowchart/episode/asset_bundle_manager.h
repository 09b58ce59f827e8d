#pragma once

#include "engine/routine/routine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quillmere
{

class ManagedAssetBundle;

// Every chunk bundle of the playthrough, so that leaving gameplay unloads them together.
class AssetBundleManager
{
public:
    using Done = std::function<void(std::shared_ptr<ManagedAssetBundle>)>;

    // Hands back the bundle already opened for the path, else opens it (two attempts, 0.5 s apart) and
    // names it when `name` is not blank; none after the second failure.
    static engine::Routine LoadAssetBundleFromFile(std::string path, Done done, std::string name = {});
    static void UnloadAllAssetBundles();
    static const std::vector<std::shared_ptr<ManagedAssetBundle>>& Bundles();
};

} // namespace quillmere
