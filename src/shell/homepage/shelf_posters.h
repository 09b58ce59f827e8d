#pragma once

#include <functional>
#include <memory>

namespace quillmere
{

class RawSprite;
struct Story;

// Where the shelves and the carousel get story posters from: the poster loader in the app, a stand-in in
// tests. A callback may come in a later frame, or never when the picture cannot be had.
class ShelfPosters
{
public:
    using Callback = std::function<void(std::shared_ptr<RawSprite>)>;
    virtual ~ShelfPosters() = default;
    virtual bool HasBookshelfPosterCached(const Story& story) const = 0;
    virtual void GetBookshelfPoster(Story& story, Callback callback) = 0;
    virtual void GetHorizontalPoster(Story& story, Callback callback) = 0;
};

} // namespace quillmere
