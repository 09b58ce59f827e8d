#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct Page;

// Builds the page "referrals" inside the page framework's `view`, with its controller.
void BuildReferralsPage(engine::RectTransform& view, Page& page);

} // namespace quillmere
