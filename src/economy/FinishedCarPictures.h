#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/FinishedCarColors.h"
#include "gameplay/OnceWarning.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class CarData;
class CarIconUI;
class CarPictureStage;
class Material;
class Mesh;
class ShopListsSO;
class Sprite;
class Texture;

// The garage's pictures of sold cars in the colours they were sold in, drawn by the platform's
// picture taker on a stage of their own after a tile first asks, and kept for the run: a tile
// shown again never draws again. Drawing one costs a frame's time, so none is drawn in the
// frame that asks (the garage's first frame stays quick): one a frame from the next, each
// tile told to show it when ready, tinting its plain picture meanwhile. Where no picture can
// be drawn (no picture taker, as in a headless run) there is none, and the tint stays.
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

    // The car painted in its body's colours, once drawn. Until then null, and the picture is
    // drawn in a later frame and the tile shown again; null for good when it cannot be drawn
    // (said once) or the colours name no car colour the lists know.
    const Sprite* PictureOf(const std::shared_ptr<CarData>& car, const FinishedCarColors& colors,
                            CarIconUI& tile);
    // How many pictures were drawn so far.
    int drawn() const { return drawn_; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Picture {
        std::unique_ptr<Texture> texture;
        std::unique_ptr<Sprite> sprite;
    };

    struct Request {
        std::string key;
        std::shared_ptr<CarData> car;
        FinishedCarColors colors;
        Ref<CarIconUI> tile;
        int64_t frame;
    };

    std::unique_ptr<Picture> Draw(const CarData& car, const FinishedCarColors& colors);
    bool Pending(const std::string& key) const;

    std::unique_ptr<CarPictureStage> stage_;
    // By the car's index and its colours' text; a picture that could not be drawn is kept as
    // none, so it is not tried again.
    std::map<std::string, std::unique_ptr<Picture>> pictures_;
    std::vector<Request> requests_;
    int drawn_ = 0;
    OnceWarning cannotDraw_;
};

}  // namespace tarnwick
