#pragma once

// The render folder's own GPU plumbing, shared by its .cpp files; not for use outside this folder.

#include "engine/render/material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace engine
{
class Texture;
}

namespace engine::detail
{

// GPU objects belong to the one GL context of the process. Objects made under an older context are not
// deleted once that context is gone.
unsigned GpuGeneration();
bool GpuContextLive();
void BeginGpuContext();
void EndGpuContext();

struct ProgramInfo
{
    unsigned name = 0;
    int viewProjection = -1;
    int texture = -1;
    int clipCount = -1;
    int clipRects = -1;
    int clipRadii = -1;
    int direction = -1;
    int texelSize = -1;
};

inline constexpr int MaxClips = 8;

// Binds the program of the material's pass and sets the material's property values; null when the shader
// could not be built (logged once). Unclipped, a shader's program without clips serves, when it has one.
const ProgramInfo* UseMaterial(const Material& material, int pass, bool clipped = true);
void ApplyBlend(BlendMode blend);
// A 1 x 1 opaque white texture, for untextured draws.
unsigned WhiteTexture();

// Draws `texture` over the whole of the bound target through one pass of `material`. Flipped so that the
// texture's first row lands on the target's first row.
// Describes `Vertex` to the bound vertex array: position, uv, normalised colour at attributes 0, 1, 2.
void SetVertexLayout();
void DrawFullQuad(unsigned texture, glm::ivec2 textureSize, const Material& material, int pass);

// Drops the cached programs, buffers and the white texture (the context is ending).
void ReleaseShaders();
void ReleaseQuad();
void ReleaseWhiteTexture();

} // namespace engine::detail
