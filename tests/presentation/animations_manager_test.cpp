#include <gmock/gmock.h>

#include "data/StickerSO.h"
#include "gameplay/ColorContainer.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "presentation/AnimationsManager.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

// The director with the container rig and the sticker materials a placed car hands it.
class AnimationsManagerTest : public SceneTest {
protected:
    AnimationsManagerTest() {
        GameObject& rig = Create("Containers");
        director.colorContainersAnimator = &rig.AddComponent<Animator>();
        for (int i = 0; i < 3; ++i) {
            GameObject& container = Create("Container", &rig.transform());
            container.AddComponent<BoxCollider>();
            container.AddComponent<ColorContainer>();
        }
        director.silhouetteMaterialRight = &silhouetteRight;
        director.silhouetteMaterialLeft = &silhouetteLeft;
        director.fillMaterialRight = &fillRight;
        director.fillMaterialLeft = &fillLeft;
        sticker._spriteFill = &fill;
        sticker._spriteSilhoutte = &film;
        sticker._spriteEmission = &glow;
        sticker.yOffset = 0.25f;
        sticker.stickerCameraZoomPos = {2.4f, 1.1f, 0.0f};
        Load();
    }

    AnimationsManager& director = Create("Director").AddComponent<AnimationsManager>();
    Material silhouetteRight, silhouetteLeft, fillRight, fillLeft;
    std::unique_ptr<Texture> fillTexture = Texture::Solid("fill", 2, 2, Color::white);
    std::unique_ptr<Texture> filmTexture = Texture::Solid("film", 2, 2, Color::black);
    std::unique_ptr<Texture> glowTexture = Texture::Solid("glow", 2, 2, Color::white);
    Sprite fill{"fill", fillTexture.get(), {0, 0, 2, 2}};
    Sprite film{"film", filmTexture.get(), {0, 0, 2, 2}};
    Sprite glow{"glow", glowTexture.get(), {0, 0, 2, 2}};
    StickerSO sticker;
};

TEST_F(AnimationsManagerTest, APreviewPutsTheFilmOnTheRightSilhouetteOnly) {
    director.PreviewSticker(sticker);
    EXPECT_EQ(silhouetteRight.GetTexture("_BaseMap"), filmTexture.get());
    EXPECT_EQ(silhouetteRight.GetTexture("_EmissionTexture"), glowTexture.get());
    EXPECT_FLOAT_EQ(silhouetteRight.GetFloat("_OffsetY"), 0.25f);
    EXPECT_EQ(director.rightCameraZoomPos, sticker.stickerCameraZoomPos);
    EXPECT_FALSE(silhouetteLeft.HasProperty("_BaseMap"));
    EXPECT_FALSE(fillRight.HasProperty("_BaseMap"));
}

TEST_F(AnimationsManagerTest, APickPutsTheFillOnBothSidesAndTheFilmOnTheLeft) {
    director.PickedASticker(sticker);
    for (Material* fillSide : {&fillRight, &fillLeft}) {
        EXPECT_EQ(fillSide->GetTexture("_BaseMap"), fillTexture.get());
        EXPECT_FLOAT_EQ(fillSide->GetFloat("_OffsetY"), 0.25f);
    }
    EXPECT_EQ(silhouetteLeft.GetTexture("_BaseMap"), filmTexture.get());
    EXPECT_EQ(silhouetteLeft.GetTexture("_EmissionTexture"), glowTexture.get());
    EXPECT_FALSE(silhouetteRight.HasProperty("_BaseMap"));
}

TEST_F(AnimationsManagerTest, FindsEveryContainerOfTheRigAndMakesThemAllTappable) {
    ASSERT_EQ(director.containers.size(), 3u);
    for (const Ref<ColorContainer>& container : director.containers)
        EXPECT_FALSE(container->myCollider->enabled());
    director.MakeContainersClickable();
    for (const Ref<ColorContainer>& container : director.containers)
        EXPECT_TRUE(container->myCollider->enabled());
}

}  // namespace
}  // namespace tarnwick
