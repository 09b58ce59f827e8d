#include "core/register_core_types.h"

#include "core/settings/settings_values.h"
#include "engine/reflect/registry.h"

namespace quillmere
{

void RegisterCoreTypes(engine::Registry& registry)
{
    registry.Register<SettingsValues>("Quillmere.SettingsValues");
}

} // namespace quillmere
