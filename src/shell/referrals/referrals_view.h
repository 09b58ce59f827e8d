#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

struct Modal;
struct Page;

// Builds the page "referrals" inside the page framework's `view`, with its controller.
void BuildReferralsPage(engine::RectTransform& view, Page& page);
// Builds the modal "settings" inside the modal framework's `view`, with its controller.
void BuildSettingsModal(engine::RectTransform& view, Modal& modal);

} // namespace quillmere
