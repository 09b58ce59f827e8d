#pragma once

#include "engine/render/image.h"
#include "engine/render/rect.h"
#include "engine/render/vertex.h"

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <optional>
#include <span>
#include <vector>

namespace engine
{

class Material;
class RenderTarget;
class Texture;
class Window;
struct Sprite;

struct RenderStats
{
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;
};

enum class SpriteDrawMode
{
    Simple,
    // 9-slicing: the sprite's borders keep their size, the middle stretches.
    Sliced
};

// The batching 2D renderer. Draws are queued and sent at End (or when the target or the view-projection
// changes, or a read-back needs them); consecutive draws with the same texture, material and clips share one
// draw call. Textures and materials passed in must live until then. Everything is premultiplied alpha and
// blends "over". Main thread only.
//
// What cannot show is not drawn: the wholly transparent margins of a picture, and whatever an opaque picture
// or plain colour covering the whole target hides (the clear included); these are written without blending.
// This holds for every quad that is an upright rectangle with its picture upright, however it is asked for.
class Renderer
{
public:
    explicit Renderer(Window& window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // A y-down projection of a target of this size in pixels, origin at its top-left corner.
    static glm::mat4 PixelProjection(glm::vec2 size);

    // Draw into a render target, or into the window (null). Drawing into a target is flipped vertically, so
    // that the target's texture shows upright.
    void SetTarget(RenderTarget* target);
    RenderTarget* Target() const { return target_; }
    glm::ivec2 TargetSize() const;

    // Starts a pass with this view-projection; the clip stack starts empty.
    void Begin(const glm::mat4& viewProjection);
    // Clears the whole current target at once.
    void Clear(Colour colour);

    // Positions and uvs in matching order around the quad (triangles 0, 1, 2 and 2, 3, 0). A null texture
    // draws plain colour; a null material is the default one.
    void DrawQuad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                  const std::array<glm::vec2, 4>& uvs, Colour colour, const Material* material = nullptr);
    void DrawRect(const Texture* texture, Rect destination, Colour colour = colours::White,
                  Rect uv = {{0.0f, 0.0f}, {1.0f, 1.0f}}, const Material* material = nullptr);
    // Sliced borders measure border pixels × 100 / pixelsPerUnit units, shrunk to fit the destination.
    void DrawSprite(const Sprite& sprite, Rect destination, Colour colour = colours::White,
                    SpriteDrawMode mode = SpriteDrawMode::Simple);
    void DrawMesh(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                  const Texture* texture, const Material* material = nullptr);
    void DrawMesh(const Mesh& mesh, const Texture* texture = nullptr, const Material* material = nullptr);

    // Clips what follows to a rounded rectangle, in the space of the vertices; nested clips intersect. Up to
    // 8 deep; a deeper one logs an error and does not clip. Draws wholly outside the clips are dropped.
    void PushClip(Rect rect, float cornerRadius = 0);
    void PopClip();

    // Sends what is queued.
    void End();
    // Ends, shows the frame and starts counting a new one.
    void Present();

    // What has been drawn into the window since the last Present, opaque, first row at the top.
    Image Screenshot();

    const RenderStats& FrameStats() const { return frame_; }
    const RenderStats& LastFrameStats() const { return lastFrame_; }

private:
    struct ClipState
    {
        int count = 0;
        std::array<glm::vec4, 8> rects{};
        std::array<float, 8> radii{};
    };
    struct Batch
    {
        unsigned texture;
        const Material* material;
        int clip;
        bool opaque;
        std::uint32_t firstIndex;
        std::uint32_t indexCount;
    };

    bool Admit(const Material*& material, glm::vec2 low, glm::vec2 high);
    // Queues a quad as it is, with none of the rectangle's savings.
    void QueueQuad(const Texture* texture, const std::array<glm::vec2, 4>& positions,
                   const std::array<glm::vec2, 4>& uvs, Colour colour, const Material* material);
    void Queue(unsigned texture, const Material* material, std::span<const Vertex> vertices,
               std::span<const std::uint32_t> indices, bool opaque = false);
    // Whether a rectangle in vertex space covers the whole target.
    bool CoversTarget(const Rect& rect) const;
    void Flush();
    void BindTarget();

    Window& window_;
    RenderTarget* target_ = nullptr;
    glm::mat4 viewProjection_{1.0f};
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<ClipState> clipStates_;
    // Indices into clipStates_, innermost last, with the bounds each clip leaves visible.
    std::vector<int> clipStack_;
    std::vector<Rect> clipBounds_;
    int clip_ = 0;
    // A clear asked for and not yet done: an opaque picture over the whole target makes it needless.
    std::optional<Colour> pendingClear_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    RenderStats frame_;
    RenderStats lastFrame_;
};

} // namespace engine
