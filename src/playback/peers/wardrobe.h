#pragma once

namespace verdel
{
class Flowchart;
}

namespace quillmere
{

// The playthrough's wardrobe as the controller sees it; it connects itself as engine::Port<Wardrobe>.
class Wardrobe
{
public:
    virtual ~Wardrobe() = default;
    // Reads its state from the flowchart's variables.
    virtual void Init(verdel::Flowchart& flowchart) = 0;
};

} // namespace quillmere
