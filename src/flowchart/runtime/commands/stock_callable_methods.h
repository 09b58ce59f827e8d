#pragma once

namespace verdel
{

// The methods that stories may call by name on the flowchart, audio sources and animators (the call-method,
// invoke-method and invoke-event commands).
void RegisterStockCallableMethods();

} // namespace verdel
