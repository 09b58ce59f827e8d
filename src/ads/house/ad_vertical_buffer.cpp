/*
 * Start records the top edge once and SetBuffer measures from it, so repeated calls replace the
 * buffer.
 */
#include "ads/house/ad_vertical_buffer.h"

#include "engine/ui/rect_transform.h"

namespace quillmere
{

void AdVerticalBuffer::Start()
{
    if (auto* target = rect.Get())
        top_ = target->OffsetMax().y;
}

void AdVerticalBuffer::SetBuffer(float value)
{
    // Padding 10 and value 50 put a top of 0 at -60.
    bufferSize_ = padding + value;
    if (auto* target = rect.Get())
        target->SetOffsetMax({target->OffsetMax().x, top_ - bufferSize_});
}

} // namespace quillmere
