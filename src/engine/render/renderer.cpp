/*
 * Collects 2D draws into one vertex list and one index list, merging neighbours that share their
 * state, and sends them to GL together. A draw passes through Admit, which settles the material
 * and drops what lies outside the open clips' bounds, then Queue, which extends the last batch or
 * starts a new one. Flush uploads the lists and draws the batches in order, with the projection
 * and target set at that moment, so Begin and SetTarget flush before changing them. Clips live in
 * a list of states that batches refer to by index.
 */
#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <cstring>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine
{
namespace
{
// Corners run round the quad, so the triangles 0-1-2 and 2-3-0 share the diagonal from corner 0 to
// corner 2.
constexpr std::array<std::uint32_t, 6> QuadIndices{0, 1, 2, 2, 3, 0};
}

Renderer::Renderer(Window& window) : window_(window)
{
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records this binding, so Flush gets the index buffer just by binding the
    // vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    detail::SetVertexLayout();
    glBindVertexArray(0);
    // Entry 0 is the state in use when no clip is open. It is never removed, so index 0 stays
    // valid.
    clipStates_.emplace_back();
}

Renderer::~Renderer()
{
    if (!detail::GpuContextLive())
        return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

glm::mat4 Renderer::PixelProjection(glm::vec2 size)
{
    return glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f);
}

glm::ivec2 Renderer::TargetSize() const
{
    return target_ ? target_->Size() : window_.Size();
}

void Renderer::SetTarget(RenderTarget* target)
{
    if (target == target_)
        return;
    Flush();
    target_ = target;
}

void Renderer::Begin(const glm::mat4& viewProjection)
{
    // The queued draws belong to the old projection, so they go out first. Clips still open are
    // then dropped, and a later PopClip for one of them would find the stack empty.
    Flush();
    viewProjection_ = viewProjection;
    clipStack_.clear();
    clipBounds_.clear();
    clip_ = 0;
}

void Renderer::BindTarget()
{
    glm::ivec2 size = TargetSize();
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->FramebufferName() : 0);
    glViewport(0, 0, size.x, size.y);
}

void Renderer::Clear(Colour colour)
{
    Flush();
    // Only noted here: Flush carries it out before its batches, unless an opaque rectangle
    // covering the target has cancelled it by then.
    pendingClear_ = colour;
}

bool Renderer::CoversTarget(const Rect& rect) const
{
    // In clip space the target spans -1 to 1 on both axes.
    const glm::vec4 a = viewProjection_ * glm::vec4(rect.min, 0, 1);
    // With PixelProjection for 800 x 600, the rectangle (0, 0) to (800, 600) gives the corners
    // (-1, 1) and (1, -1). The y axis is turned over, hence the min and max below.
    const glm::vec4 b = viewProjection_ * glm::vec4(rect.max, 0, 1);
    if (a.w != 1 || b.w != 1)
        return false;
    const glm::vec2 low = glm::min(glm::vec2(a), glm::vec2(b)), high = glm::max(glm::vec2(a), glm::vec2(b));
    return low.x <= -1 && low.y <= -1 && high.x >= 1 && high.y >= 1;
}

// Answers whether the draw should be queued, and replaces a null material through the reference,
// so that null and the default can share a batch. The test compares bounding boxes strictly:
// against clip bounds of 0 to 100, a box from 100 to 150 only touches the edge and is dropped.
// Corner radii play no part here; they are handed to the shader in Flush.
bool Renderer::Admit(const Material*& material, glm::vec2 low, glm::vec2 high)
{
    if (!material)
        material = &Material::Default();
    if (material->PassCount() != 1)
    {
        Log::Error(fmt::format("The material '{}' has several passes and draws only into a target",
                               material->ShaderName()));
        return false;
    }
    if (clipBounds_.empty())
        return true;
    const Rect& bounds = clipBounds_.back();
    return high.x > bounds.min.x && low.x < bounds.max.x && high.y > bounds.min.y && low.y < bounds.max.y;
}

void Renderer::Queue(unsigned texture, const Material* material, std::span<const Vertex> vertices,
                     std::span<const std::uint32_t> indices, bool opaque)
{
    // Indices count from the start of the caller's own vertices, so each is shifted: with 4
    // vertices already queued, index 2 becomes 6.
    auto base = static_cast<std::uint32_t>(vertices_.size());
    auto first = static_cast<std::uint32_t>(indices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (auto index : indices)
        indices_.push_back(base + index);
    auto count = static_cast<std::uint32_t>(indices.size());
    frame_.triangles += static_cast<int>(count / 3);
    if (!batches_.empty())
    {
        // Only the last batch may take the draw, as joining an earlier one would change the order
        // of blending. The new indices follow directly on that batch's own, so raising its count
        // is enough.
        Batch& last = batches_.back();
        if (last.texture == texture && last.material == material && last.clip == clip_ &&
            last.opaque == opaque)
        {
            last.indexCount += count;
            return;
        }
    }
    // The batch keeps the texture's GL name and the material's address, both used in Flush, so
    // they must stay alive until then. The material's blend is also read at that time, not now.
    batches_.push_back({texture, material, clip_, opaque, first, count});
}

void Renderer::DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                        const std::array<glm::vec2, 4>& uvs, Colour colour, const Material* material)
{
    // A rectangle with its picture upright (the UI's images, unrotated sprites) can skip what cannot show.
    const bool rectangle = positions[1] == glm::vec2(positions[2].x, positions[0].y) &&
                           positions[3] == glm::vec2(positions[0].x, positions[2].y) &&
                           uvs[1] == glm::vec2(uvs[2].x, uvs[0].y) && uvs[3] == glm::vec2(uvs[0].x, uvs[2].y);
    if (rectangle)
    {
        DrawRect(texture, {positions[0], positions[2]}, colour, {uvs[0], uvs[2]}, material);
        return;
    }
    QueueQuad(texture, positions, uvs, colour, material);
}

void Renderer::QueueQuad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                         const std::array<glm::vec2, 4>& uvs, Colour colour, const Material* material)
{
    glm::vec2 low = glm::min(glm::min(positions[0], positions[1]), glm::min(positions[2], positions[3]));
    glm::vec2 high = glm::max(glm::max(positions[0], positions[1]), glm::max(positions[2], positions[3]));
    if (!Admit(material, low, high))
        return;
    glm::u8vec4 packed = PackColour(colour);
    std::array<Vertex, 4> corners;
    for (int i = 0; i < 4; ++i)
        corners[i] = {positions[i], uvs[i], packed};
    Queue(texture ? texture->GlName() : detail::WhiteTexture(), material, corners, QuadIndices);
    ++frame_.quads;
}

// Trims the rectangle to the texture's visible part, then takes one of two paths: opaque
// rectangles are queued to be drawn without blending and may discard what they hide, while others
// go through QueueQuad. Swapped corners in the destination or uv mean a mirrored picture, so the
// vertices keep them unsorted.
void Renderer::DrawRect(const Texture* texture, Rect destination, Colour colour, Rect uv,
                        const Material* material)
{
    const bool over = !material || material->Blend() == BlendMode::PremultipliedOver;
    if (texture && over && texture->ContentUv() != Rect{{0.0f, 0.0f}, {1.0f, 1.0f}})
    {
        // Only the part of the rectangle that shows texels that are not wholly transparent: the rest would
        // add nothing over what is there.
        const Rect& content = texture->ContentUv();
        for (int axis = 0; axis < 2; ++axis)
        {
            const float span = uv.max[axis] - uv.min[axis];
            if (span == 0)
                continue;
            // These are the ends of the visible part as fractions of the uv span. With uv 0 to 1,
            // content 0.25 to 0.75 and a destination of 0 to 200, they are 0.25 and 0.75, and the
            // destination shrinks to 50 to 150.
            float from = (content.min[axis] - uv.min[axis]) / span;
            float to = (content.max[axis] - uv.min[axis]) / span;
            // A mirrored uv has a negative span: for uv 1 to 0 and content 0.25 to 0.5, the
            // fractions come out as 0.75 and 0.5 and have to change places.
            if (from > to)
                std::swap(from, to);
            from = std::max(from, 0.0f);
            to = std::min(to, 1.0f);
            if (from >= to)
                return;
            const float low = destination.min[axis], high = destination.max[axis];
            const float uvLow = uv.min[axis];
            destination.min[axis] = low + (high - low) * from;
            destination.max[axis] = low + (high - low) * to;
            uv.min[axis] = uvLow + span * from;
            uv.max[axis] = uvLow + span * to;
        }
    }
    const Rect low{glm::min(destination.min, destination.max), glm::max(destination.min, destination.max)};
    // Plain colour (no texture) at full alpha is opaque too.
    if ((!texture || texture->IsOpaque()) && colour.a >= 1 &&
        (!material || material == &Material::Default()) &&
        clipStates_[static_cast<std::size_t>(clip_)].count == 0 && !low.Empty())
    {
        if (!Admit(material, low.min, low.max))
            return;
        // Everything queued before, and the clear, would be hidden.
        if (CoversTarget(low))
        {
            // This relies on the checks above, which rule out an open clip, a see-through colour,
            // a texture with transparency and a custom material. The dropped draws stay in the
            // frame's triangle and quad counts.
            vertices_.clear();
            indices_.clear();
            batches_.clear();
            pendingClear_.reset();
        }
        const glm::u8vec4 packed = PackColour(colour);
        const std::array<Vertex, 4> corners{
            {{destination.min, uv.min, packed},
             {{destination.max.x, destination.min.y}, {uv.max.x, uv.min.y}, packed},
             {destination.max, uv.max, packed},
             {{destination.min.x, destination.max.y}, {uv.min.x, uv.max.y}, packed}}};
        Queue(texture ? texture->GlName() : detail::WhiteTexture(), material, corners, QuadIndices, true);
        ++frame_.quads;
        return;
    }
    QueueQuad(texture,
              {destination.min,
               {destination.max.x, destination.min.y},
               destination.max,
               {destination.min.x, destination.max.y}},
              {uv.min, {uv.max.x, uv.min.y}, uv.max, {uv.min.x, uv.max.y}}, colour, material);
}

void Renderer::DrawSprite(const Sprite& sprite, Rect destination, Colour colour, SpriteDrawMode mode)
{
    const Texture* texture = sprite.texture.get();
    Rect uv = sprite.UvRect();
    if (mode == SpriteDrawMode::Simple || sprite.border.Empty() || !texture)
    {
        DrawRect(texture, destination, colour, uv);
        return;
    }
    // Column and row edges of the nine slices, in destination units and in texture coordinates.
    float unitsPerPixel = 100.0f / std::max(sprite.pixelsPerUnit, 1e-3f);
    glm::vec2 lowBorder{sprite.border.left, sprite.border.top};
    glm::vec2 highBorder{sprite.border.right, sprite.border.bottom};
    // Borders are in texels: with pixelsPerUnit at 200, unitsPerPixel is 0.5 and a border of 20
    // texels takes 10 units.
    glm::vec2 lowUnits = lowBorder * unitsPerPixel;
    glm::vec2 highUnits = highBorder * unitsPerPixel;
    glm::vec2 size = destination.Size();
    for (int axis = 0; axis < 2; ++axis)
    {
        float total = lowUnits[axis] + highUnits[axis];
        if (total > size[axis] && total > 0)
        {
            // Borders too wide for the destination shrink in proportion: 30 and 30 units in a
            // width of 40 become 20 and 20, leaving no middle. The uv edges below still use the
            // full borders, so the corners are squeezed and not cut.
            lowUnits[axis] *= size[axis] / total;
            highUnits[axis] *= size[axis] / total;
        }
    }
    glm::vec2 texelSize = 1.0f / glm::vec2(texture->Size());
    std::array<glm::vec2, 4> edges{destination.min, destination.min + lowUnits, destination.max - highUnits,
                                   destination.max};
    std::array<glm::vec2, 4> uvEdges{uv.min, uv.min + lowBorder * texelSize, uv.max - highBorder * texelSize,
                                     uv.max};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            Rect part{{edges[column].x, edges[row].y}, {edges[column + 1].x, edges[row + 1].y}};
            if (part.Empty())
                continue;
            DrawRect(texture, part, colour,
                     {{uvEdges[column].x, uvEdges[row].y}, {uvEdges[column + 1].x, uvEdges[row + 1].y}});
        }
}

void Renderer::DrawMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                        const Texture* texture, const Material* material)
{
    if (vertices.empty() || indices.size() < 3)
        return;
    glm::vec2 low = vertices.front().position;
    glm::vec2 high = low;
    for (const Vertex& vertex : vertices)
    {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
    }
    if (!Admit(material, low, high))
        return;
    // Queue shifts the indices, so one past the end would pick up vertices of another draw. The
    // whole mesh is refused instead.
    auto limit = static_cast<std::uint32_t>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [limit](std::uint32_t index) { return index >= limit; }))
    {
        Log::Error("A mesh refers to a vertex it does not have");
        return;
    }
    // Indices left over after the last whole triangle are dropped, so 8 become 6.
    Queue(texture ? texture->GlName() : detail::WhiteTexture(), material, vertices,
          indices.first(indices.size() - indices.size() % 3));
}

void Renderer::DrawMesh(const Mesh& mesh, const Texture* texture, const Material* material)
{
    DrawMesh(mesh.vertices, mesh.indices, texture, material);
}

void Renderer::PushClip(Rect rect, float cornerRadius)
{
    const ClipState& current = clipStates_[static_cast<std::size_t>(clip_)];
    Rect bounds = clipBounds_.empty() ? rect : clipBounds_.back();
    if (current.count >= detail::MaxClips)
    {
        Log::Error("Clips are nested more than 8 deep; the innermost does not clip");
        // The clip in force is pushed again so that the matching PopClip still balances.
        clipStack_.push_back(clip_);
        clipBounds_.push_back(bounds);
        return;
    }
    // Each state holds the whole chain of open clips, so a batch needs just one index. The copy is
    // taken before push_back, which may move the list and leave `current` dangling.
    ClipState next = current;
    next.rects[static_cast<std::size_t>(next.count)] = {rect.min, rect.max};
    next.radii[static_cast<std::size_t>(next.count)] = cornerRadius;
    ++next.count;
    clipStack_.push_back(clip_);
    bounds = {glm::max(bounds.min, rect.min), glm::min(bounds.max, rect.max)};
    clipBounds_.push_back(bounds);
    clipStates_.push_back(next);
    clip_ = static_cast<int>(clipStates_.size()) - 1;
}

void Renderer::PopClip()
{
    if (clipStack_.empty())
    {
        Log::Error("PopClip without PushClip");
        return;
    }
    // The state being left stays in clipStates_, as queued batches may still refer to it.
    clip_ = clipStack_.back();
    clipStack_.pop_back();
    clipBounds_.pop_back();
}

void Renderer::Flush()
{
    if (pendingClear_)
    {
        const Colour colour = *pendingClear_;
        pendingClear_.reset();
        BindTarget();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    if (batches_.empty())
        return;
    BindTarget();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STREAM_DRAW);
    glm::mat4 viewProjection = viewProjection_;
    // Row 0 of a texture lies at the bottom of GL's clip space, so turning y over puts the top of
    // the picture there. This also reverses the triangles' winding, which does not matter with
    // culling off.
    if (target_)
        viewProjection = glm::scale(glm::mat4(1.0f), {1.0f, -1.0f, 1.0f}) * viewProjection;
    glActiveTexture(GL_TEXTURE0);

    const Material* material = nullptr;
    const detail::ProgramInfo* program = nullptr;
    int clip = -1;
    bool clipped = false;
    bool opaque = false;
    for (const Batch& batch : batches_)
    {
        const bool batchClipped = clipStates_[static_cast<std::size_t>(batch.clip)].count > 0;
        if (batch.material != material || batchClipped != clipped)
        {
            // A batch's material is never null: Admit gives the default to a draw that names none.
            // NOLINTBEGIN(clang-analyzer-core.NonNullParamChecker,clang-analyzer-core.CallAndMessage)
            material = batch.material;
            clipped = batchClipped;
            program = detail::UseMaterial(*material, 0, clipped);
            if (program)
                glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
            detail::ApplyBlend(batch.opaque ? BlendMode::Replace : material->Blend());
            opaque = batch.opaque;
            // Uniform values belong to a program, so after a change of program the clip has to be
            // sent again even when its index is the same.
            clip = -1;
        }
        else if (batch.opaque != opaque)
        {
            // An opaque picture over anything gives the same pixels without reading them back.
            detail::ApplyBlend(batch.opaque ? BlendMode::Replace : material->Blend());
            opaque = batch.opaque;
        }
        // NOLINTEND(clang-analyzer-core.NonNullParamChecker,clang-analyzer-core.CallAndMessage)
        if (!program)
            continue;
        if (batch.clip != clip && program->clipCount >= 0)
        {
            clip = batch.clip;
            const ClipState& state = clipStates_[static_cast<std::size_t>(clip)];
            glUniform1i(program->clipCount, state.count);
            if (state.count > 0)
            {
                glUniform4fv(program->clipRects, state.count, glm::value_ptr(state.rects[0]));
                glUniform1fv(program->clipRadii, state.count, state.radii.data());
            }
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // NOLINTBEGIN(performance-no-int-to-ptr): GL takes the offset into the index buffer as a pointer
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * 4));
        // NOLINTEND(performance-no-int-to-ptr)
        ++frame_.drawCalls;
    }
    glBindVertexArray(0);
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    // Keep the states the open clips still use.
    if (clipStack_.empty())
    {
        // With no clip open and no batch left, nothing refers to the states after the first.
        clipStates_.resize(1);
        clip_ = 0;
    }
}

void Renderer::End()
{
    Flush();
}

void Renderer::Present()
{
    // The last queued draws have to reach the window before the swap. The counters then move to
    // lastFrame_ and start again for the next frame.
    End();
    window_.SwapBuffers();
    lastFrame_ = frame_;
    frame_ = {};
}

// Reads the window even while a target is set, and binds that target again afterwards. GL gives
// the bottom row first, so rows are swapped about the middle: of 5 rows, 0 changes with 4 and 1
// with 3, while 2 stays. Alpha is set to 255 so that the picture is opaque whatever the window's
// buffer holds there.
Image Renderer::Screenshot()
{
    Flush();
    glm::ivec2 size = window_.Size();
    Image image{size.x, size.y, AlphaMode::Straight, {}};
    image.pixels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < size.y / 2; ++y)
    {
        std::uint8_t* top = &image.pixels[static_cast<std::size_t>(y) * rowBytes];
        std::uint8_t* bottom = &image.pixels[static_cast<std::size_t>(size.y - 1 - y) * rowBytes];
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    if (target_)
        BindTarget();
    return image;
}

} // namespace engine
