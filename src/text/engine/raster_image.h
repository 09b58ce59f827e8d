#pragma once

#include "text/engine/raster_canvas.h"

#include <functional>
#include <glm/vec2.hpp>
#include <memory>

namespace engine
{
class Texture;
}

namespace quillmere
{

// Keeps a raster canvas at a graphic's size in window pixels and turns what is drawn there into the
// texture it shows. A new size makes a new canvas; every redraw uploads into a new texture, so that a texture
// once handed out never changes.
class RasterImage
{
public:
    // Redraws when the pixel size changed or a redraw was asked for. A size of zero keeps nothing.
    void Update(glm::ivec2 pixelSize, float scale, const std::function<void(RasterCanvas&)>& draw);
    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    void Release();
    const std::shared_ptr<engine::Texture>& Texture() const { return texture_; }
    RasterCanvas* Canvas() const { return canvas_.get(); }

private:
    std::unique_ptr<RasterCanvas> canvas_;
    std::shared_ptr<engine::Texture> texture_;
    bool dirty_ = true;
};

} // namespace quillmere
