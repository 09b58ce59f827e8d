#pragma once

#include "engine/base/object.h"
#include "flowchart/ports/linked_objects.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace quillmere
{

// The scene's linked objects by entity tag, collected once per playthrough (an object added later is not
// found), and the actions the deserializer leaves to run after each chunk.
class LinkedObjectTable : public LinkedObjects
{
public:
    // Fills the table from every linked object of the loaded scenes, active or not, unless it has entries.
    void Collect();
    // None, with an error line, for an unknown tag.
    engine::GameObject* GetLinkedObject(std::string_view tag) override;
    void AddDeferredAction(std::function<void()> action) override;
    // Every action so far, in order; the list is kept, so earlier chunks' actions run again.
    void RunDeferredActions();

private:
    std::map<std::string, engine::Handle<engine::GameObject>, std::less<>> objects_;
    std::vector<std::function<void()>> deferredActions_;
};

} // namespace quillmere
