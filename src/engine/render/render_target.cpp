/*
 * Wraps a GL framebuffer that draws into a texture, with clearing, drawing from another texture,
 * and two ways to copy the result out. Create builds and checks the GL objects before it
 * constructs a RenderTarget, so an instance starts out complete. The drawing and reading methods
 * bind the framebuffer through a BindingScope, which puts the caller's state back on exit. A
 * two-pass Blit needs a second target, which is kept for the next such call.
 */
#include "engine/render/render_target.h"

#include "engine/base/log.h"
#include "engine/render/gpu.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <array>
#include <fmt/format.h>

namespace engine
{
namespace
{

// Binds a framebuffer for the life of the scope and restores the previous binding and viewport.
class BindingScope
{
public:
    // The viewport is not part of a framebuffer's own state, so it is saved and set separately
    // from the binding. Scopes can nest, as each restores what it found.
    BindingScope(unsigned framebuffer, glm::ivec2 size)
    {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous_);
        glGetIntegerv(GL_VIEWPORT, viewport_.data());
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, size.x, size.y);
    }
    ~BindingScope()
    {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
        glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    }
    BindingScope(const BindingScope&) = delete;
    BindingScope& operator=(const BindingScope&) = delete;

private:
    GLint previous_ = 0;
    std::array<GLint, 4> viewport_{};
};

} // namespace

RenderTarget::RenderTarget(glm::ivec2 size, std::shared_ptr<Texture> texture, unsigned framebuffer,
                           unsigned depth)
    : size_(size),
      texture_(std::move(texture)),
      framebuffer_(framebuffer),
      depth_(depth),
      generation_(detail::GpuGeneration())
{
}

RenderTarget::~RenderTarget()
{
    // GL names mean something only in the context that made them. Once that context is gone or
    // replaced, the same numbers could belong to other objects, so they are left alone.
    if (!detail::GpuContextLive() || generation_ != detail::GpuGeneration())
        return;
    glDeleteFramebuffers(1, &framebuffer_);
    if (depth_)
        glDeleteRenderbuffers(1, &depth_);
}

std::unique_ptr<RenderTarget> RenderTarget::Create(glm::ivec2 size, bool depth)
{
    auto texture = Texture::Create(size);
    if (!texture)
        return nullptr;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->GlName(), 0);
    GLuint depthBuffer = 0;
    if (depth)
    {
        glGenRenderbuffers(1, &depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The caller's binding comes back before the status is examined, so the failure path leaves it
    // restored too.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE)
    {
        glDeleteFramebuffers(1, &framebuffer);
        if (depthBuffer)
            glDeleteRenderbuffers(1, &depthBuffer);
        Log::Error(
            fmt::format("A render target of {} x {} cannot be made (status {:#x})", size.x, size.y, status));
        return nullptr;
    }
    auto target =
        std::unique_ptr<RenderTarget>(new RenderTarget(size, std::move(texture), framebuffer, depthBuffer));
    target->Clear();
    return target;
}

void RenderTarget::Clear(Colour colour)
{
    BindingScope scope(framebuffer_, size_);
    // glClear obeys the scissor box but not the viewport, so a scissor test left on could clear
    // just a part of the target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | (depth_ ? GL_DEPTH_BUFFER_BIT : 0));
}

void RenderTarget::BlitPass(unsigned texture, glm::ivec2 textureSize, const Material& material, int pass)
{
    BindingScope scope(framebuffer_, size_);
    detail::DrawFullQuad(texture, textureSize, material, pass);
}

void RenderTarget::Blit(const Texture& source, const Material* material)
{
    const Material& chosen = material ? *material : Material::Default();
    // Sampling a texture while drawing into it has undefined results in GL.
    if (&source == texture_.get())
    {
        Log::Error("A render target cannot be drawn into itself");
        return;
    }
    if (chosen.PassCount() == 1)
    {
        BlitPass(source.GlName(), source.Size(), chosen, 0);
        return;
    }
    // A two-pass material runs its first pass into a scratch target of the source's size, then its second
    // from there into this target.
    if (!scratch_ || scratch_->Size() != source.Size())
        scratch_ = Create(source.Size());
    // After a failed Create scratch_ is null, so this target is left as it was and the next
    // two-pass Blit tries again. With a 400 x 300 source and a 200 x 150 target, the first pass
    // fills a 400 x 300 scratch and the second shrinks it into this target.
    if (!scratch_)
        return;
    scratch_->BlitPass(source.GlName(), source.Size(), chosen, 0);
    BlitPass(scratch_->texture_->GlName(), scratch_->Size(), chosen, 1);
}

Image RenderTarget::ReadPixels() const
{
    BindingScope scope(framebuffer_, size_);
    Image image{size_.x, size_.y, AlphaMode::Premultiplied, {}};
    image.pixels.resize(static_cast<std::size_t>(size_.x) * size_.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

std::shared_ptr<Texture> RenderTarget::CopyToTexture() const
{
    auto copy = Texture::Create(size_);
    if (!copy)
        return nullptr;
    // glCopyTexSubImage2D reads from the bound framebuffer and writes to the bound texture, so
    // both are bound first. The scope does not restore the texture binding.
    BindingScope scope(framebuffer_, size_);
    glBindTexture(GL_TEXTURE_2D, copy->GlName());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size_.x, size_.y);
    return copy;
}

} // namespace engine
