/*
 * Finds renderers of the last car's things that are still visible on a later screen and adds a
 * line of text for each group of them. Faults picks the screen, gathers the root objects, collects
 * the rest of the scene as possible cover, then has Look test one root at a time. It appends to
 * the caller's list and leaves what is already there.
 */
#include "presentation/LeftCarCheck.h"

#include <optional>

#include "economy/GaragesDisplay.h"
#include "economy/InstantCashManager.h"
#include "economy/ShopDisplay.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneBoxes.h"
#include "platform/render/ScreenExtent.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/LayoutCheck.h"

namespace tarnwick {

namespace {

// The screen shown after a car has left, or null in the paint shop.
const char* ScreenAfterTheCar(Scene& scene) {
    // The treasure room is asked first and by its stage, as its manager may be found while hidden;
    // the shop and the garage screen count as soon as their display is found.
    const auto* treasure = scene.FindObjectOfType<InstantCashManager>();
    if (treasure != nullptr && treasure->stage() != InstantCashManager::Stage::Hidden) {
        return "the treasure room";
    }
    if (scene.FindObjectOfType<ShopDisplay>() != nullptr) return "the shop";
    if (scene.FindObjectOfType<GaragesDisplay>() != nullptr) return "the garage screen";
    return nullptr;
}

// What of the object's tree shows: how many renderers, and where together.
void Look(Runtime& runtime, const Camera& camera, const SceneBoxes& scenery, const char* screen,
          const char* what, const GameObject* root, std::vector<std::string>& faults) {
    // A root that is not set has nothing to show and is no fault.
    if (root == nullptr) return;
    int shown = 0;
    Rect where;
    for (const Renderer* part : root->GetComponentsInChildren<Renderer>()) {
        // No extent means the part is not seen by the camera; one that the interface hides is
        // passed over too. Neither adds to the count or the joined rectangle.
        const std::optional<Rect> extent = ScreenExtent::Of(*part, camera, &scenery);
        if (!extent || LayoutCheck::Hides(runtime, *extent)) continue;
        where = shown == 0 ? *extent : Rect::Union(where, *extent);
        ++shown;
    }
    if (shown == 0) return;
    // Two visible parts of the laser in the shop read "left on the shop by the last car: its
    // laser, 2 parts of ", followed by the object and its place.
    faults.push_back(std::string("left on ") + screen + " by the last car: its " + what + ", " +
                     std::to_string(shown) + (shown == 1 ? " part of " : " parts of ") +
                     LayoutCheck::Named(*root, where));
}

}  // namespace

void LeftCarCheck::Faults(Runtime& runtime, std::vector<std::string>& faults) {
    Scene& scene = runtime.scene();
    const char* screen = ScreenAfterTheCar(scene);
    const Camera* camera = Camera::main(runtime);
    const LevelManager* level = scene.FindObjectOfType<LevelManager>(true);
    // In the paint shop the car belongs in view, so nothing is checked; without a camera or a
    // level there is nothing to measure.
    if (screen == nullptr || camera == nullptr || level == nullptr) return;
    const Transform* car = level->carParent.Get();
    const LaserBeam* laser = scene.FindObjectOfType<LaserBeam>(true);
    const struct {
        const char* what;
        const GameObject* root;
    } leftovers[] = {
        {"body and films", car != nullptr ? &car->gameObject() : nullptr},
        {"laser trail", level->laserTrail.Get()},
        {"laser", level->laserGun.Get()},
        {"laser trail markers",
         laser != nullptr ? laser->laserTrajectoryEffectPoolParent.Get() : nullptr},
    };
    // What stands in front of the car's things is the rest of the scene.
    std::vector<const GameObject*> roots;
    // The whole list has to be ready before Collect, so that the car's own things are not taken
    // for scenery that covers one another. Unset roots go in as null.
    for (const auto& leftover : leftovers)
        roots.push_back(leftover.root);
    SceneBoxes scenery;
    scenery.Collect(runtime, roots);
    // One collection of scenery serves the four looks, as nothing in the scene is changed between
    // them.
    for (const auto& leftover : leftovers)
        Look(runtime, *camera, scenery, screen, leftover.what, leftover.root, faults);
}

}  // namespace tarnwick
