#include <string>

#include <gmock/gmock.h>

#include "SourceAssets.h"
#include "data/LevelReference.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/LoadedContent.h"

namespace tarnwick {
namespace {

// Every car the garage can show has the picture `make content` drew of it, square and of the
// size the tool draws, and no two cars share one.
TEST(CarPicturesContentTest, EveryShippedCarHasItsOwnGaragePicture) {
    LoadedContent shipped{TARNWICK_ASSETS_DIR};
    Runtime::Scope scope{shipped.runtime};
    int cars = 0;
    for (const auto& car : shipped.content.Table<LevelReference>().all()) {
        if (car->_carTemplate.Get() == nullptr) continue;  // the shop's stand-in, no car
        ++cars;
        const std::string name = car->CarName();
        ASSERT_NE(car->garageView, nullptr) << name;
        const Texture* picture = car->garageView->texture();
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->name(), name + " Garage");
        EXPECT_EQ(picture->width(), 256) << name;
        EXPECT_EQ(picture->height(), 256) << name;
    }
    EXPECT_GE(cars, 11);
}

}  // namespace
}  // namespace tarnwick
