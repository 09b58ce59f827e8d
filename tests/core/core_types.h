#pragma once

#include "core/register_core_types.h"
#include "engine/reflect/registry.h"

namespace testing_support
{

// The core's records, registered once for the whole test run.
inline void RegisterCoreTypesOnce()
{
    static const bool done = []
    {
        quillmere::RegisterCoreTypes(engine::Registry::Default());
        return true;
    }();
    (void)done;
}

} // namespace testing_support
