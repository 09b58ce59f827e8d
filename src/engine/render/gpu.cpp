/*
 * Keeps the GL state that draws share across the process: a context counter with a live flag, a
 * white texture and a quad that covers the target. The texture and the quad are made on first use
 * and kept until the context ends. A full-target draw takes its program from UseMaterial, sets the
 * uniforms that remain and draws four corners that are already in clip space.
 */
#include "engine/render/gpu.h"

#include "engine/render/vertex.h"

#include <GLES3/gl3.h>
#include <array>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace engine::detail
{
namespace
{
unsigned generation = 0;
bool live = false;
GLuint whiteTexture = 0;
GLuint quadArray = 0;
GLuint quadBuffer = 0;
} // namespace

unsigned GpuGeneration()
{
    return generation;
}

bool GpuContextLive()
{
    return live;
}

void BeginGpuContext()
{
    // Both the start and the end of a context move the counter on, so a number saved during a
    // context stops matching as soon as it ends: the first context runs as 1, and after it the
    // counter reads 2.
    ++generation;
    live = true;
}

void EndGpuContext()
{
    // The releases call GL, so the context must still be current here; the flag drops only after
    // them.
    ReleaseShaders();
    ReleaseQuad();
    ReleaseWhiteTexture();
    live = false;
    ++generation;
}

// The call that makes the texture leaves it bound on the active unit; later calls change no
// binding.
unsigned WhiteTexture()
{
    if (!whiteTexture)
    {
        const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return whiteTexture;
}

void ReleaseWhiteTexture()
{
    if (whiteTexture)
        glDeleteTextures(1, &whiteTexture);
    whiteTexture = 0;
}

// NOLINTBEGIN(performance-no-int-to-ptr): GL takes offsets into the bound buffer as pointers
void SetVertexLayout()
{
    // GL records each pointer together with the buffer bound to GL_ARRAY_BUFFER at that moment, so
    // the vertex array and the buffer must both be bound before this runs.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
}
// NOLINTEND(performance-no-int-to-ptr)

void DrawFullQuad(unsigned texture, glm::ivec2 textureSize, const Material& material, int pass)
{
    const ProgramInfo* program = UseMaterial(material, pass);
    if (!program)
        return;
    if (!quadArray)
    {
        // In a render target the first row is at the bottom of clip space, where the texture's first row
        // goes.
        const std::array<Vertex, 4> corners{{
            {{-1.0f, -1.0f}, {0.0f, 0.0f}, {255, 255, 255, 255}},
            {{1.0f, -1.0f}, {1.0f, 0.0f}, {255, 255, 255, 255}},
            {{1.0f, 1.0f}, {1.0f, 1.0f}, {255, 255, 255, 255}},
            {{-1.0f, 1.0f}, {0.0f, 1.0f}, {255, 255, 255, 255}},
        }};
        glGenVertexArrays(1, &quadArray);
        glGenBuffers(1, &quadBuffer);
        glBindVertexArray(quadArray);
        glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
        SetVertexLayout();
    }
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, glm::value_ptr(identity));
    if (program->clipCount >= 0)
        glUniform1i(program->clipCount, 0);
    // The step of one texel in uv units: a 200 x 100 texture gives (0.005, 0.01).
    if (program->texelSize >= 0)
        glUniform2f(program->texelSize, 1.0f / static_cast<float>(textureSize.x),
                    1.0f / static_cast<float>(textureSize.y));
    ApplyBlend(material.Blend());
    // Both tests stay off after the draw, so a later draw that needs them must enable them again.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quadArray);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glBindVertexArray(0);
}

void ReleaseQuad()
{
    if (quadArray)
    {
        glDeleteVertexArrays(1, &quadArray);
        glDeleteBuffers(1, &quadBuffer);
    }
    // With the names at zero, the next draw builds the quad anew.
    quadArray = 0;
    quadBuffer = 0;
}

} // namespace engine::detail
