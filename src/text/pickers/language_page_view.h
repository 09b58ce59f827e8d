#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class LanguagesPage;
class SwitchLanguagesPage;

// The picker pages as the app shows them: a heading over a column of language tiles; the switch form adds
// its switch button. Built inside `parent` (a page of the shell), filling it.
LanguagesPage& BuildLanguagesPage(engine::RectTransform& parent);
SwitchLanguagesPage& BuildSwitchLanguagesPage(engine::RectTransform& parent);
// The switch form for a screen of its own (settings, say): one row of compact language tiles over the switch
// button, sized by its parent's layout.
SwitchLanguagesPage& BuildLanguageSwitcher(engine::RectTransform& parent);

} // namespace quillmere
