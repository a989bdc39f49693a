#pragma once

#include <map>
#include <memory>
#include <string>

#include "gameplay/OnceWarning.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"

namespace tarnwick {

class CarData;
class CarPictureStage;
class Material;
class Mesh;
class ShopListsSO;
class Sprite;
class Texture;
struct FinishedCarColors;

// The garage's pictures of sold cars in the colours they were sold in, drawn by the platform's
// picture taker on a stage of their own the first time a tile asks, and kept for the run: a
// tile shown again never draws again. Where no picture can be drawn (no picture taker, as in
// a headless run) there is none, and the tile tints its plain picture instead.
class FinishedCarPictures : public Component {
public:
    Mesh* _discMesh = nullptr;
    Material* _discMaterial = nullptr;
    // Where the colours are found by name.
    ShopListsSO* _shopLists = nullptr;

    template <class V>
    void Fields(V& v) {
        v("_discMesh", _discMesh);
        v("_discMaterial", _discMaterial);
        v("_shopLists", _shopLists);
    }

    FinishedCarPictures();
    ~FinishedCarPictures() override;

    static FinishedCarPictures* Instance();

    // The car painted in its body's colours; null when it cannot be drawn (said once) or the
    // colours name no car colour the lists know.
    const Sprite* PictureOf(const CarData& car, const FinishedCarColors& colors);
    // How many pictures were drawn so far.
    int drawn() const { return drawn_; }

protected:
    void Awake() override;

private:
    struct Picture {
        std::unique_ptr<Texture> texture;
        std::unique_ptr<Sprite> sprite;
    };

    std::unique_ptr<Picture> Draw(const CarData& car, const FinishedCarColors& colors);

    std::unique_ptr<CarPictureStage> stage_;
    // By the car's index and its colours' text; a picture that could not be drawn is kept as
    // none, so it is not tried again.
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    int drawn_ = 0;
    OnceWarning cannotDraw_;
};

}  // namespace tarnwick
