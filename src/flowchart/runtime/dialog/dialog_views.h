#pragma once

namespace verdel
{

// Registers the builders of "Prefabs/SayDialog", "Prefabs/MenuDialog" and "Prefabs/EventSystem": plain
// dialogs on a canvas of their own, which the app's story dialogs replace with their look.
void RegisterDialogPrefabs();

} // namespace verdel
