/*
 * Shows a group of images and texts, holds them, then lowers their alpha together until they are
 * switched off. Awake records the graphics and their alphas, OnEnable starts the routine, and Show
 * applies one shared fraction to both lists.
 */
#include "presentation/FadingBanner.h"

#include "platform/math/Stepping.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tarnwick {

void FadingBanner::Awake() {
    // Alphas are read once, before Show changes them; read later, a half-faded value would become
    // the new full one.
    for (Image* image : gameObject().GetComponentsInChildren<Image>(true))
        images_.push_back({image, image->color.a});
    for (Text* text : gameObject().GetComponentsInChildren<Text>(true))
        texts_.push_back({text, text->color.a});
}

void FadingBanner::OnEnable() {
    StartRoutine(ShowThenFade());
}

Routine FadingBanner::ShowThenFade() {
    Show(1.0f);
    co_await WaitSeconds(holdSeconds);
    // With fadeSeconds at 0 the loop is skipped, which also keeps the division below from dividing
    // by zero.
    while (fadeSeconds > 0.0f && shown_ > 0.0f) {
        // With fadeSeconds 2, a frame of 0.1 seconds lowers the share by 0.05.
        Show(MoveTowards(shown_, 0.0f, runtime().time().deltaTime() / fadeSeconds));
        co_await NextFrame();
    }
    Show(0.0f);
}

// Each graphic at that share of its own alpha; at nothing, switched off.
void FadingBanner::Show(float shown) {
    shown_ = shown;
    auto fade = [shown](auto& faded) {
        for (auto& each : faded) {
            auto* graphic = each.graphic.Get();
            if (graphic == nullptr) continue;
            // Scaled from the recorded alpha, not the current one: 0.8 at a share of 0.5 gives
            // 0.4, however many frames came before.
            graphic->color.a = each.alpha * shown;
            graphic->SetEnabled(shown > 0.0f);
        }
    };
    fade(images_);
    fade(texts_);
}

}  // namespace tarnwick
