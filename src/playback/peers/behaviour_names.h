#pragma once

#include <string>

namespace quillmere
{

// The behaviour dialog's translated behaviour names; it connects itself as engine::Port<BehaviourNames>.
class BehaviourNames
{
public:
    virtual ~BehaviourNames() = default;
    virtual void LocalizeBehaviour(const std::string& id, const std::string& text) = 0;
};

} // namespace quillmere
