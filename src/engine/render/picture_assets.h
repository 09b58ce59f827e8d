#pragma once

namespace engine
{

// Lets asset bundles hold pictures: an entry loaded as a Sprite is a PNG or JPEG decoded and uploaded as a
// texture, the sprite covering it and named by the entry's tag (damaged data logs an error naming the entry
// and loads nothing). Unloading the bundle with its objects frees the textures. Call once at start-up.
void RegisterPictureAssets();

} // namespace engine
