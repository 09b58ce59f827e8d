#pragma once

namespace verdel
{

// Hears that the reader asked for the next line (the writer is one).
class IDialogInputListener
{
public:
    virtual ~IDialogInputListener() = default;
    virtual void OnNextLineEvent() = 0;
};

} // namespace verdel
