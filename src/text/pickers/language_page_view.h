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

} // namespace quillmere
