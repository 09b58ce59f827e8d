#pragma once

namespace quillmere
{

class FirstTimeScreenManager;
class QuickStartScreenManager;

// The first-run screens on a canvas of their own above the main scene's pages: the questions (gender, age,
// play now) and the quick-start screen, both hidden, with the first-run controller disabled until the
// scene switch reveals it.
FirstTimeScreenManager& BuildFirstRunScreens(int sortOrder);

} // namespace quillmere
