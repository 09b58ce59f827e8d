#pragma once

namespace engine
{
class RectTransform;
}

namespace quillmere
{

class ContentPage;
class ContentPageEpisodeItem;
class RestartStoryPopup;
class ShareStoryPopup;

inline constexpr const char* StoryPageTag = "content";
inline constexpr const char* RestartModalTag = "restart";
inline constexpr const char* ShareModalTag = "share-story";

// The story page's widgets inside the page's view: the poster under a header with back, share and restart,
// the poster-video button, the story's texts, the episode rows in a scrolling column, and the play button
// with its offer. Sets the page's handles and its row template.
void BuildContentPage(engine::RectTransform& view, ContentPage& page);
// One episode row inside `container`.
ContentPageEpisodeItem& BuildEpisodeRow(engine::RectTransform& container);
// The restart choices (this episode, or the whole story) inside a modal's view.
void BuildRestartPopup(engine::RectTransform& view, RestartStoryPopup& popup);
// The two ways to share the story inside a modal's view.
void BuildSharePopup(engine::RectTransform& view, ShareStoryPopup& popup);

} // namespace quillmere
