#pragma once

#include <string>

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

// The playthrough's inventory as the controller sees it; it connects itself as engine::Port<Inventory>.
class Inventory
{
public:
    virtual ~Inventory() = default;
    // Reads its state from the flowchart's variables.
    virtual void Init(verdel::Flowchart& flowchart) = 0;
    // A translated text for the item with the localisation id.
    virtual void LocalizeItem(const std::string& id, const std::string& text) = 0;
    // The reader's choice of the gender-choice command ("gender" in the story's variables too).
    virtual void SetGender(const std::string& gender) = 0;
};

} // namespace quillmere
