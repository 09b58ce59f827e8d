#pragma once

namespace engine
{

// A frame in which nothing visible changed is not drawn. Whatever changes what the screen shows (a moved
// transform, a new colour or text, a shown or hidden object) asks for a redraw; the frame loop consumes it.
class Redraw
{
public:
    static void Request() { requested_ = true; }
    static bool Consume()
    {
        bool was = requested_;
        requested_ = false;
        return was;
    }
    static bool Requested() { return requested_; }

private:
    static inline bool requested_ = true;
};

} // namespace engine
