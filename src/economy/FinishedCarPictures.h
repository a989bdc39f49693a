#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/FinishedCarColors.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"
#include "platform/services/OnceWarning.h"

namespace tarnwick {

class CarPictureStage;
class Image;
class Material;
class Mesh;
class ShopListsSO;
class Sprite;
class Texture;
struct LevelReference;

// Pictures of cars in the colours they were painted in (the garage's sold cars, the offers'
// car), drawn by the platform's picture taker on a stage of their own after someone first
// asks, and kept for the run: a picture shown again is never drawn again. Drawing one costs a
// frame's time, so none is drawn in the frame that asks (the screen's first frame stays
// quick): one a frame from the next, each asker told when its picture is ready. Where no
// picture can be drawn (no picture taker, as in a headless run) there is none, and the car's
// plain picture tinted by its body's first colour stands in.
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

    // Shows the car on the image in these colours: the picture drawn in them once there is
    // one (the waiter's PictureDrawn() is called when it is ready, to show the car again),
    // until then, and wherever none can be drawn, its plain picture tinted by its body's first
    // colour as the lists know it. Without a FinishedCarPictures in the scene the tint alone.
    template <class Waiter>
    static void ShowOn(Image& image, const LevelReference& car, const FinishedCarColors& colors,
                       const ShopListsSO* lists, Waiter& waiter) {
        ShowOn(image, car, colors, lists, Ref<Component>(waiter),
               [](Component& asker) { static_cast<Waiter&>(asker).PictureDrawn(); });
    }

    // The colour a car's plain picture is tinted with: its body's first colour, opaque; white
    // (the plain picture) when it names no car colour the lists know.
    static Color TintOf(const FinishedCarColors& colors, const ShopListsSO& lists);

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

    using Told = void (*)(Component&);
    struct Waiter {
        Ref<Component> asker;
        Told told;
    };

    // A car and its colours' text.
    using Key = std::pair<const LevelReference*, std::string>;

    struct Request {
        Key key;
        FinishedCarColors colors;
        std::vector<Waiter> waiters;
        int64_t frame;
    };

    static void ShowOn(Image& image, const LevelReference& car, const FinishedCarColors& colors,
                       const ShopListsSO* lists, Ref<Component> asker, Told told);
    // The picture once drawn; until then null, and it is drawn in a later frame and the asker
    // told. Null for good when it cannot be drawn (said once) or the colours name no car colour
    // the lists know.
    const Sprite* PictureOf(const LevelReference& car, const FinishedCarColors& colors,
                            Waiter waiter);
    std::unique_ptr<Picture> Draw(const LevelReference& car, const FinishedCarColors& colors);

    std::unique_ptr<CarPictureStage> stage_;
    // A picture that could not be drawn is kept as none, so it is not tried again.
    std::map<Key, std::unique_ptr<Picture>> pictures_;
    std::vector<Request> requests_;
    int drawn_ = 0;
    OnceWarning cannotDraw_;
};

}  // namespace tarnwick
