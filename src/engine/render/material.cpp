/*
 * Holds the GLSL sources and the table of shaders, creates materials from that table, and builds
 * GL programs for them when they are first drawn. UseMaterial looks a program up by shader name
 * and clip variant, compiles and links it on a miss, then binds it and uploads the material's
 * values. Failed builds are cached as well, so a broken shader is compiled and logged once and not
 * at every draw. ReleaseShaders empties the cache and needs the context still current.
 */
#include "engine/render/material.h"

#include "engine/base/log.h"
#include "engine/render/gpu.h"

#include <GLES3/gl3.h>
#include <array>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine
{
namespace
{

// Every shader shares this vertex stage. It multiplies the colour by its alpha, so vertices carry
// straight colours while the fragment stages work with premultiplied ones. The position is passed
// on untransformed because the clip rectangles are tested in that same space.
constexpr const char* VertexSource = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProjection;
out vec2 v_position;
out vec2 v_uv;
out vec4 v_colour;
void main()
{
    v_position = a_position;
    v_uv = a_uv;
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    gl_Position = u_viewProjection * vec4(a_position, 0.0, 1.0);
}
)";

// Rounded clips: the signed distance to each rounded rectangle, turned into a one-pixel wide coverage ramp;
// nested clips intersect by taking the smallest coverage.
constexpr const char* SpriteFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform int u_clipCount;
uniform vec4 u_clipRects[8];
uniform float u_clipRadii[8];
in vec2 v_position;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
float ClipCoverage()
{
    float coverage = 1.0;
    for (int i = 0; i < u_clipCount; ++i)
    {
        vec4 rect = u_clipRects[i];
        vec2 halfSize = (rect.zw - rect.xy) * 0.5;
        float radius = clamp(u_clipRadii[i], 0.0, min(halfSize.x, halfSize.y));
        vec2 q = abs(v_position - (rect.xy + rect.zw) * 0.5) - halfSize + radius;
        float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        float width = max(fwidth(distance), 1e-4);
        coverage = min(coverage, clamp(0.5 - distance / width, 0.0, 1.0));
    }
    return coverage;
}
void main()
{
    float coverage = u_clipCount > 0 ? ClipCoverage() : 1.0;
    o_colour = texture(u_texture, v_uv) * v_colour * coverage;
}
)";

// The same without clips: most draws have none, and a software rasteriser pays for the clip loop on every
// pixel even when it runs no iteration.
constexpr const char* SpriteUnclippedFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main()
{
    o_colour = texture(u_texture, v_uv) * v_colour;
}
)";

// One direction of a Gaussian blur; two passes at right angles make the full blur for far fewer
// samples than a square kernel. Sigma is half the radius: radius 4 gives sigma 2, nine samples and
// a weight of exp(-16 / 8), about 0.135, at the ends. Dividing by the summed weights keeps the
// brightness, and the floor of 0.5 on sigma keeps radius 0 from dividing by zero.
constexpr const char* BlurFragmentSource = R"(#version 300 es
precision highp float;
uniform sampler2D u_texture;
uniform int _Radius;
uniform vec2 u_direction;
uniform vec2 u_texelSize;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main()
{
    int radius = clamp(_Radius, 0, 64);
    float sigma = max(float(radius) * 0.5, 0.5);
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -radius; i <= radius; ++i)
    {
        float weight = exp(-float(i * i) / (2.0 * sigma * sigma));
        sum += texture(u_texture, v_uv + float(i) * u_direction * u_texelSize) * weight;
        total += weight;
    }
    o_colour = sum / total * v_colour;
}
)";

// One row of the shader table: what a material takes over when it is created and what the program
// build needs.
struct ShaderKind
{
    std::string_view name;
    const char* fragment;
    int passes;
    BlendMode blend;
    // A faster program for draws outside every clip, when the shader has one.
    const char* unclippedFragment = nullptr;
};

// The second row leaves the unclipped source null, which makes UseMaterial use its one program for
// clipped and unclipped draws alike.
constexpr std::array<ShaderKind, 2> Shaders{{
    {"Sprite/Default", SpriteFragmentSource, 1, BlendMode::PremultipliedOver, SpriteUnclippedFragmentSource},
    {"Unlit/Blur", BlurFragmentSource, 2, BlendMode::Replace},
}};

// A cache entry, identified by shader name and clip variant together.
struct CachedProgram
{
    // Views the name in the constant table, not the one in a material, so it stays valid after the
    // material is gone.
    std::string_view shader;
    bool clipped = true;
    detail::ProgramInfo info;
    bool failed = false;
};
// Adding an entry can move the others, so a ProgramInfo pointer from UseMaterial holds only until
// another program is built or the cache is released.
std::vector<CachedProgram> programs;

unsigned Compile(GLenum stage, const char* source, std::string_view shaderName)
{
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        std::array<char, 1024> text{};
        glGetShaderInfoLog(shader, text.size(), nullptr, text.data());
        Log::Error(fmt::format("The shader '{}' does not compile: {}", shaderName, text.data()));
        glDeleteShader(shader);
        // Zero is never a valid shader name, so the caller can test for it.
        return 0;
    }
    return shader;
}

// Compiles both stages even if the first fails, so the errors of both are logged in one go. The
// result has name 0 when any step failed, and its locations then stay at -1.
detail::ProgramInfo Build(const ShaderKind& kind, bool clipped)
{
    detail::ProgramInfo info;
    GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource, kind.name);
    GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, clipped ? kind.fragment : kind.unclippedFragment, kind.name);
    if (vertex && fragment)
    {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok)
            info.name = program;
        else
        {
            Log::Error(fmt::format("The shader '{}' does not link", kind.name));
            glDeleteProgram(program);
        }
    }
    // A linked program keeps its code without the shader objects, and GL ignores a delete of name
    // 0, so this serves success and failure alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (!info.name)
        return info;
    // A uniform that the program does not use gets -1. Callers test for that to skip work, as with
    // the clip count in the blur program.
    info.viewProjection = glGetUniformLocation(info.name, "u_viewProjection");
    info.texture = glGetUniformLocation(info.name, "u_texture");
    info.clipCount = glGetUniformLocation(info.name, "u_clipCount");
    info.clipRects = glGetUniformLocation(info.name, "u_clipRects");
    info.clipRadii = glGetUniformLocation(info.name, "u_clipRadii");
    info.direction = glGetUniformLocation(info.name, "u_direction");
    info.texelSize = glGetUniformLocation(info.name, "u_texelSize");
    glUseProgram(info.name);
    // The sampler always reads texture unit 0, so it is set once here and draws only have to bind
    // their texture there. The program must be in use for this call.
    glUniform1i(info.texture, 0);
    return info;
}

const ShaderKind* FindShader(std::string_view name)
{
    for (auto& kind : Shaders)
        if (kind.name == name)
            return &kind;
    return nullptr;
}

} // namespace

std::shared_ptr<Material> Material::Create(std::string_view shaderName)
{
    const ShaderKind* kind = FindShader(shaderName);
    if (!kind)
    {
        Log::Error(fmt::format("There is no shader named '{}'", shaderName));
        return nullptr;
    }
    auto material =
        std::shared_ptr<Material>(new Material(std::string(kind->name), kind->passes, kind->blend));
    // Gives the blur a usable radius from the start; an unset uniform would be 0, which samples
    // just the one texel.
    if (kind->name == "Unlit/Blur")
        material->SetInt("_Radius", 4);
    return material;
}

const Material& Material::Default()
{
    // Created on the first call and shared from then on. The name is in the table, so the pointer
    // is not null.
    static const std::shared_ptr<Material> material = Create("Sprite/Default");
    return *material;
}

std::optional<int> Material::GetInt(std::string_view name) const
{
    // A missing name and a value of another type both answer nothing; a float is not converted.
    auto found = values_.find(name);
    if (found == values_.end() || !std::holds_alternative<int>(found->second))
        return std::nullopt;
    return std::get<int>(found->second);
}

namespace detail
{

const ProgramInfo* UseMaterial(const Material& material, int pass, bool clipped)
{
    const ShaderKind* kind = FindShader(material.ShaderName());
    // Without an unclipped source, the request turns into the clipped variant before the lookup,
    // so such a shader is not built twice under two keys.
    clipped = clipped || !kind->unclippedFragment;
    CachedProgram* cached = nullptr;
    for (auto& entry : programs)
        if (entry.shader == material.ShaderName() && entry.clipped == clipped)
            cached = &entry;
    if (!cached)
    {
        CachedProgram entry{kind->name, clipped, Build(*kind, clipped), false};
        // The entry is stored even when the build failed; the mark stops later draws before they
        // touch GL.
        entry.failed = entry.info.name == 0;
        programs.push_back(entry);
        cached = &programs.back();
    }
    if (cached->failed)
        return nullptr;
    const ProgramInfo& info = cached->info;
    glUseProgram(info.name);
    for (auto& [name, value] : material.Values())
    {
        GLint location = glGetUniformLocation(info.name, name.c_str());
        // The material may hold values this program does not use; they are skipped without an
        // error.
        if (location < 0)
            continue;
        if (auto* i = std::get_if<int>(&value))
            glUniform1i(location, *i);
        else if (auto* f = std::get_if<float>(&value))
            glUniform1f(location, *f);
        else
            glUniform4fv(location, 1, glm::value_ptr(std::get<glm::vec4>(value)));
    }
    // Pass 0 blurs along x and any other pass along y.
    if (info.direction >= 0)
        glUniform2f(info.direction, pass == 0 ? 1.0f : 0.0f, pass == 0 ? 0.0f : 1.0f);
    return &info;
}

void ApplyBlend(BlendMode blend)
{
    if (blend == BlendMode::Replace)
        glDisable(GL_BLEND);
    else
    {
        glEnable(GL_BLEND);
        // The source colour is already multiplied by its alpha, so it is added at full weight: a
        // half-covered white of 0.5 over a background of 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void ReleaseShaders()
{
    for (auto& entry : programs)
        if (entry.info.name)
            glDeleteProgram(entry.info.name);
    // Clearing also forgets the failed builds, so they are tried again under the next context.
    programs.clear();
}

} // namespace detail
} // namespace engine
