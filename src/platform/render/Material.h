#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/ShaderProperty.h"

namespace tarnwick {

class Texture;

// A shader by name and the values of its named properties: floats, ints, colours, vectors and
// textures. The paint shader's properties carry their colour slot as a last digit ("_Hue3").
// A property read before it was written answers the caller's fallback.
class Material {
public:
    using Value = std::variant<float, int, Color, Vector4, const Texture*>;

    struct Property {
        uint64_t hash;
        std::string name;
        Value value;
    };

    explicit Material(std::string shader = "Standard", std::string name = "");

    // Groups of the draw order, lower first. From kFirstBlendedQueue up a material is blended
    // over what is behind it, so those are drawn far to near; the rest near to far.
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kFirstBlendedQueue = 2500;
    static constexpr int kTransparentQueue = 3000;

    const std::string& shader() const { return shader_; }
    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    void SetFloat(ShaderProperty property, float value) { Set(property, value); }
    void SetInt(ShaderProperty property, int value) { Set(property, value); }
    void SetColor(ShaderProperty property, Color value) { Set(property, value); }
    void SetVector(ShaderProperty property, Vector4 value) { Set(property, value); }
    void SetTexture(ShaderProperty property, const Texture* value) { Set(property, value); }

    float GetFloat(ShaderProperty property, float fallback = 0.0f) const;
    int GetInt(ShaderProperty property, int fallback = 0) const;
    Color GetColor(ShaderProperty property, Color fallback = Color::white) const;
    Vector4 GetVector(ShaderProperty property, Vector4 fallback = {}) const;
    const Texture* GetTexture(ShaderProperty property) const;

    bool HasProperty(ShaderProperty property) const { return Find(property) != nullptr; }
    // In the order they were first written.
    const std::vector<Property>& properties() const { return properties_; }

    // Moves on with every write, so a renderer knows when to upload again.
    uint64_t version() const { return version_; }

private:
    void Set(ShaderProperty property, Value value);
    const Property* Find(ShaderProperty property) const;
    template <class T>
    T Get(ShaderProperty property, T fallback) const;

    std::string shader_;
    std::string name_;
    std::vector<Property> properties_;
    int renderQueue_ = kOpaqueQueue;
    uint64_t version_ = 1;
};

}  // namespace tarnwick
