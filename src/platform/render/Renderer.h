#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class Material;
class RenderList;

// What every drawn component has: its materials. Each slot holds a shared material (a data
// asset that many renderers may show); asking for `material(i)` gives this renderer its own
// copy of it on first ask, so changing it changes this renderer only. Putting another
// material in a slot shows that one, and the next ask copies it afresh. Renderers join the
// render list while active and enabled; the front end draws that list and nothing else.
class Renderer : public Component {
public:
    static constexpr Phase kPhase = Phase::Render;

    Renderer();
    ~Renderer() override;

    std::vector<Material*> sharedMaterials;

    template <class V>
    void Fields(V& v) {
        v("materials", sharedMaterials);
    }

    // The first slot's shared material, or null.
    Material* sharedMaterial() const;
    // This renderer's own instance of the material in the slot, made on first ask from the
    // shared one; null when the slot is empty or out of range.
    Material* material(std::size_t slot = 0);
    // What is drawn in the slot: the own instance when there is one, else the shared material.
    const Material* drawnMaterial(std::size_t slot = 0) const;

protected:
    friend class RenderList;

    // Adds what this renderer draws to the list being built; nothing when it has nothing to
    // draw. Called only while the renderer is active and enabled.
    virtual void AddTo(RenderList&) const {}

private:
    // An own copy, with the shared material it was made from: once the slot holds another
    // material the copy is out of date.
    struct Instance {
        const Material* source = nullptr;
        std::unique_ptr<Material> copy;
    };

    const Instance* CurrentInstance(std::size_t slot) const;

    std::vector<Instance> instances_;
};

}  // namespace tarnwick
