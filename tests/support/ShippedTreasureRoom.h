#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "economy/InstantCashManager.h"
#include "economy/TreasureChest.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector4.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderList.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "support/AdUnitOf.h"
#include "support/ShippedGame.h"

namespace tarnwick {

// The shipped game's treasure room as a player reaches it on a 540 x 960 screen: a game saved
// on the garage screen, the garage's treasure-room button, its video on the scripted ads
// service. Where a chest is, is where the render list draws it.
class ShippedTreasureRoom : public ShippedGame {
protected:
    using Stage = InstantCashManager::Stage;
    static constexpr Vector2 kScreen{540.0f, 960.0f};

    // A game saved between cars: it starts on the garage screen, the treasure room's video
    // loaded.
    void StartOnTheGarageScreen() {
        world.input.SetScreenSize(kScreen);
        LoadShipped();
        world.ads.SetReward(AdUnitOf(content.ads, "treasureRoom").id,
                            {AdUnitOf(content.ads, "treasureRoom").rewardType, 1});
        world.ads.SetReward(AdUnitOf(content.ads, "x2").id,
                            {AdUnitOf(content.ads, "x2").rewardType, 1});
        world.settings.SetString("CurrentCar", "0,-1");
        world.settings.SetInt("Garage0", 0);
        world.settings.SetFloat("PlayerBalance", 500);
        Load();
        Step();
        world.ads.CompleteLoad();
        Step(40);
    }

    InstantCashManager& Game() { return *runtime.scene().FindObjectOfType<InstantCashManager>(); }
    Stage stage() { return Game().stage(); }
    bool StepUntil(Stage wanted, int frames = 3000) {
        for (int i = 0; i < frames && stage() != wanted; ++i)
            Step();
        return stage() == wanted;
    }

    void TapTheTreasureRoomButton() {
        Tap(ButtonCalling("Garage Screen", "AcceptedShowRewardedAd"));
    }
    // The button, the video watched to its end, and the room up to the player's pick.
    void OpenTheRoom() {
        TapTheTreasureRoomButton();
        ASSERT_EQ(world.ads.playingUnit(), AdUnitOf(content.ads, "treasureRoom").id);
        world.ads.FinishVideo(true);
        ASSERT_TRUE(StepUntil(Stage::WaitingForTap));
        while (Game().swapRunning())
            Step();
    }

    std::vector<TreasureChest*> Chests() {
        std::vector<TreasureChest*> chests;
        for (const Ref<TreasureChest>& chest : Game()._chests)
            chests.push_back(chest.Get());
        return chests;
    }
    TreasureChest& CoinChest() {
        std::vector<TreasureChest*> chests = Chests();
        return **std::find_if(chests.begin(), chests.end(), [](auto* c) { return c->chosen; });
    }

    // The screen box of every mesh of the chest that this frame's render list draws, projected
    // with the list's own camera; nothing when it draws none of them.
    std::optional<Rect> Drawn(const TreasureChest& chest) {
        RenderList list;
        list.Build(runtime);
        if (!list.hasCamera()) return std::nullopt;
        const RenderView& view = list.camera();
        const Matrix4x4 toClip = view.projection * view.view;
        std::vector<MeshRenderer*> parts =
            chest.gameObject().GetComponentsInChildren<MeshRenderer>();
        Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const RenderItem& item : list.items()) {
            const bool ofChest = std::any_of(parts.begin(), parts.end(), [&](MeshRenderer* part) {
                return part->mesh == item.mesh &&
                       part->transform().localToWorldMatrix() == item.world;
            });
            if (!ofChest || item.mesh == nullptr) continue;
            for (Vector3 vertex : item.mesh->vertices) {
                Vector3 at = item.world.MultiplyPoint3x4(vertex);
                Vector4 clip = toClip * Vector4(at.x, at.y, at.z, 1.0f);
                if (clip.w <= 0.0f) continue;
                Vector2 screen{(clip.x / clip.w * 0.5f + 0.5f) * view.screenSize.x,
                               (clip.y / clip.w * 0.5f + 0.5f) * view.screenSize.y};
                low = {std::min(low.x, screen.x), std::min(low.y, screen.y)};
                high = {std::max(high.x, screen.x), std::max(high.y, screen.y)};
            }
        }
        if (high.x < low.x) return std::nullopt;
        return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The chest a touch at the point would take, as the tap input finds it (no interface
    // element over the point, then the nearest tap volume on the main camera's ray), without
    // touching.
    const TreasureChest* ChestUnder(Vector2 point) {
        const EventSystem* events = runtime.scene().FindObjectOfType<EventSystem>();
        if (events != nullptr && events->IsPointerOverUI(point)) return nullptr;
        const Camera* camera = Camera::main(runtime);
        RaycastHit hit;
        if (camera == nullptr ||
            !Physics::Raycast(camera->ScreenPointToRay({point.x, point.y, 0.0f}), hit)) {
            return nullptr;
        }
        return hit.collider->gameObject().GetComponent<TreasureChest>();
    }

    // A touch and its lift at a point of the screen.
    void TouchAt(Vector2 point) {
        world.input.Press(point).Lift();
        Step(2);
    }
};

}  // namespace tarnwick
