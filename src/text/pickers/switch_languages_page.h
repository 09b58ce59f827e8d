#pragma once

#include "engine/routine/routine.h"
#include "text/pickers/languages_page.h"

#include <string>

namespace quillmere
{

// A language page on which the reader selects a language first (its button shows highlighted and cannot be
// tapped) and applies it with the page's switch button, under the loading overlay. Opens with the current
// language selected.
class SwitchLanguagesPage : public LanguagesPage
{
public:
    std::string targetLanguageTag;

    void SetLanguage(const std::string& tag);
    // Offline: the connectivity popup, and nothing changes. With no selection: nothing.
    void OnSwitchClicked();
    bool IsSwitching() const { return switching_; }

protected:
    void Rebuilt() override;

private:
    engine::Routine Switch(std::string tag);
    bool switching_ = false;
};

} // namespace quillmere
