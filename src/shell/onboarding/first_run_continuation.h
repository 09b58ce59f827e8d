#pragma once

#include <string>

namespace quillmere
{

class QuickStartScreenManager;

// Where the first run goes once the reader has answered: on a first run as the configuration's quick-start
// setting says (the homepage, a fixed first story, or the quick-start screen), otherwise the homepage.
// `firstRun` is read before the first-run mark is stored.
void ContinueAfterFirstRun(bool firstRun, QuickStartScreenManager* quickStart);
// Enables the homepage controller (its homepage start runs) and shows its screen at once; false (with an
// error line) when the scene has none.
bool RevealHomepage();
// An id of the index's stories that this build can show; null otherwise.
struct Story;
Story* FindShowableStory(const std::string& id);

} // namespace quillmere
