/*
 * Decides which material a slot shows: the shared one, or a private copy that material() makes
 * when asked. Both material() and drawnMaterial() go through CurrentInstance(), so the copy a
 * caller edits is the one that gets drawn.
 */
#include "platform/render/Renderer.h"

#include "platform/render/Material.h"

namespace tarnwick {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

Material* Renderer::material(std::size_t slot) {
    if (slot >= sharedMaterials.size() || sharedMaterials[slot] == nullptr) return nullptr;
    if (const Instance* current = CurrentInstance(slot)) return current->copy.get();
    if (instances_.size() < sharedMaterials.size()) instances_.resize(sharedMaterials.size());
    Instance& instance = instances_[slot];
    instance.source = sharedMaterials[slot];
    // This frees an out-of-date copy, so a pointer from an earlier ask must not be kept once the
    // slot's material changes.
    instance.copy = std::make_unique<Material>(*sharedMaterials[slot]);
    return instance.copy.get();
}

const Material* Renderer::drawnMaterial(std::size_t slot) const {
    if (const Instance* current = CurrentInstance(slot)) return current->copy.get();
    return slot < sharedMaterials.size() ? sharedMaterials[slot] : nullptr;
}

const Renderer::Instance* Renderer::CurrentInstance(std::size_t slot) const {
    // instances_ stays empty until the first material() call, and sharedMaterials is public and
    // may shrink, so both sizes are checked.
    if (slot >= instances_.size() || slot >= sharedMaterials.size()) return nullptr;
    const Instance& instance = instances_[slot];
    const Material* shown = sharedMaterials[slot];
    // The slot may also have been given the copy itself.
    bool current = instance.copy && (shown == instance.source || shown == instance.copy.get());
    return current ? &instance : nullptr;
}

}  // namespace tarnwick
