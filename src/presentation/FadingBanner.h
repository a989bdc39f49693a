#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class Image;
class Text;

// A line of the interface that is said once and goes: each time its object is switched on,
// its images and texts (on its object and below it) show at their own colours for holdSeconds,
// then fade out over fadeSeconds and are switched off, so nothing of it is left over the
// screen. The level's motivation line is one.
class FadingBanner : public Component {
public:
    float holdSeconds = 3.0f;
    float fadeSeconds = 1.0f;

    template <class V>
    void Fields(V& v) {
        v("holdSeconds", holdSeconds, Range{0, 60});
        v("fadeSeconds", fadeSeconds, Range{0, 60});
    }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    template <class G>
    struct Faded {
        Ref<G> graphic;
        // Its own alpha, which showing in full gives back.
        float alpha = 1.0f;
    };

    Routine ShowThenFade();
    void Show(float shown);

    std::vector<Faded<Image>> images_;
    std::vector<Faded<Text>> texts_;
    // From 1 while it shows to 0 once it has gone.
    float shown_ = 0.0f;
};

}  // namespace tarnwick
