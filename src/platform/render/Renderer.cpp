#include "platform/render/Renderer.h"

#include "platform/render/Material.h"

namespace tarnwick {

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

Material* Renderer::material(std::size_t slot) {
    if (slot >= sharedMaterials.size() || sharedMaterials[slot] == nullptr) return nullptr;
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    if (!instances_[slot]) instances_[slot] = std::make_unique<Material>(*sharedMaterials[slot]);
    return instances_[slot].get();
}

const Material* Renderer::drawnMaterial(std::size_t slot) const {
    if (slot < instances_.size() && instances_[slot]) return instances_[slot].get();
    return slot < sharedMaterials.size() ? sharedMaterials[slot] : nullptr;
}

}  // namespace tarnwick
