/*
 * Stores shader properties in a flat list that Find and Set search from the front, and reads them
 * back by exact type. Each write moves the version on, even when the value is unchanged.
 */
#include "platform/render/Material.h"

namespace tarnwick {

Material::Material(std::string shader, std::string name)
    : shader_(std::move(shader)), name_(std::move(name)) {}

const Material::Property* Material::Find(ShaderProperty property) const {
    for (const Property& entry : properties_) {
        // Comparing the hash first rejects most entries cheaply; the name then keeps apart two
        // properties whose hashes collide.
        if (entry.hash == property.hash() && entry.name == property.name()) return &entry;
    }
    return nullptr;
}

void Material::Set(ShaderProperty property, Value value) {
    ++version_;
    for (Property& entry : properties_) {
        if (entry.hash == property.hash() && entry.name == property.name()) {
            // The new value may be of another type than the old one, which it replaces.
            entry.value = value;
            return;
        }
    }
    properties_.push_back({property.hash(), std::string(property.name()), value});
}

template <class T>
T Material::Get(ShaderProperty property, T fallback) const {
    const Property* entry = Find(property);
    if (entry == nullptr) return fallback;
    // No conversion between types: a property written with SetInt as 3 and read with GetFloat
    // gives the fallback, not 3.0.
    const T* value = std::get_if<T>(&entry->value);
    return value != nullptr ? *value : fallback;
}

float Material::GetFloat(ShaderProperty property, float fallback) const {
    return Get(property, fallback);
}

int Material::GetInt(ShaderProperty property, int fallback) const {
    return Get(property, fallback);
}

Color Material::GetColor(ShaderProperty property, Color fallback) const {
    return Get(property, fallback);
}

Vector4 Material::GetVector(ShaderProperty property, Vector4 fallback) const {
    return Get(property, fallback);
}

const Texture* Material::GetTexture(ShaderProperty property) const {
    return Get<const Texture*>(property, nullptr);
}

}  // namespace tarnwick
