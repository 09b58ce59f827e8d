#include "text/engine/raster_image.h"

#include "engine/render/texture.h"

namespace quillmere
{

void RasterImage::Update(glm::ivec2 pixelSize, float scale, const std::function<void(RasterCanvas&)>& draw)
{
    if (pixelSize.x <= 0 || pixelSize.y <= 0)
    {
        Release();
        return;
    }
    if (!canvas_ || canvas_->Size() != pixelSize || canvas_->Scale() != scale)
    {
        canvas_ = std::make_unique<RasterCanvas>(pixelSize, scale);
        dirty_ = true;
    }
    if (!dirty_ && texture_)
        return;
    draw(*canvas_);
    // A new texture each time: frames already queued still sample the old one, and writing into it would
    // wait for the renderer to finish them all.
    texture_ = engine::Texture::FromPixels(pixelSize, canvas_->Pixels(), canvas_->RowBytes(),
                                           engine::ChannelOrder::Bgra);
    dirty_ = false;
}

void RasterImage::Release()
{
    canvas_.reset();
    texture_.reset();
    dirty_ = true;
}

} // namespace quillmere
