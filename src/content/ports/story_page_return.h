#pragma once

namespace quillmere
{

struct Story;

// Where an aborted load leaves the reader once the homepage scene is loaded: the story's page over the
// homepage. The app shell serves it. False when the homepage scene holds no homepage controller.
class StoryPageReturn
{
public:
    virtual ~StoryPageReturn() = default;
    virtual bool ShowStoryPage(const Story& story) = 0;
};

} // namespace quillmere
