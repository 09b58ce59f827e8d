#pragma once

#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine
{

// How a draw combines with what is below. Every texture and target holds premultiplied alpha, so "over" is
// (one, one minus source alpha).
enum class BlendMode
{
    PremultipliedOver,
    Replace
};

// A shader chosen by name with its property values. Shaders:
// - "Sprite/Default": texture × vertex colour, clipped by the renderer's rounded clips; blends over.
// - "Unlit/Blur": a separable Gaussian of the integer property `_Radius` (texels, 0 to 64, default 4; sigma
//   is half the radius), in two passes, so it draws only through RenderTarget::Blit; replaces.
class Material
{
public:
    using Value = std::variant<int, float, glm::vec4>;

    // An unknown shader name logs an error and answers null.
    static std::shared_ptr<Material> Create(std::string_view shaderName);
    static const Material& Default();

    const std::string& ShaderName() const { return shaderName_; }
    int PassCount() const { return passCount_; }
    BlendMode Blend() const { return blend_; }
    void SetBlend(BlendMode blend) { blend_ = blend; }

    void SetInt(std::string_view name, int value) { values_[std::string(name)] = value; }
    void SetFloat(std::string_view name, float value) { values_[std::string(name)] = value; }
    void SetVector(std::string_view name, glm::vec4 value) { values_[std::string(name)] = value; }
    std::optional<int> GetInt(std::string_view name) const;
    const std::map<std::string, Value, std::less<>>& Values() const { return values_; }

private:
    Material(std::string shaderName, int passCount, BlendMode blend)
        : shaderName_(std::move(shaderName)),
          passCount_(passCount),
          blend_(blend)
    {
    }

    std::string shaderName_;
    int passCount_;
    BlendMode blend_;
    std::map<std::string, Value, std::less<>> values_;
};

} // namespace engine
