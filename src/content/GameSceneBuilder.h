#pragma once

namespace tarnwick {

class ContentRegistry;
class Scene;

// Builds the game scene: one object per manager, each given its authored values from the
// content, in the order the game relies on for its start-up listeners.
class GameSceneBuilder {
public:
    explicit GameSceneBuilder(ContentRegistry& content) : content_(&content) {}

    void Build(Scene& scene) const;

private:
    void AddServices(Scene& scene) const;
    void AddPaintShop(Scene& scene) const;
    void AddGarages(Scene& scene) const;

    ContentRegistry* content_;
};

}  // namespace tarnwick
