#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Ref.h"

namespace tarnwick {

class GameObject;
class Timeline;
class Transform;

// Plays a timeline on the objects bound to its tracks, in the animation phase. Play starts at
// time 0, shown in the next animation phase; time then moves with game time. At the end a
// timeline that does not loop shows its last pose and stops. Stop leaves the objects where
// they are and puts the time back to 0.
class TimelinePlayer : public Component {
public:
    static constexpr Phase kPhase = Phase::Animation;

    // What one track moves: its transform (position, rotation and scale tracks) or its object
    // (activation tracks). Either one serves for both.
    struct Binding {
        Ref<Transform> transform;
        Ref<GameObject> object;

        template <class V>
        void Fields(V& v) {
            v("transform", transform);
            v("object", object);
        }
    };

    Timeline* timeline = nullptr;
    // One per track of the timeline, in track order; a track without one moves nothing.
    std::vector<Binding> bindings;
    // Plays once when the component first wakes.
    bool playOnAwake = false;
    bool loop = false;

    template <class V>
    void Fields(V& v) {
        v("timeline", timeline);
        v("bindings", bindings);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
    }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the timeline.
    float time() const { return time_; }
    float duration() const;

protected:
    void Awake() override;
    void StepPhase() override;

private:
    Transform* Target(std::size_t track) const;
    void Apply();

    float time_ = 0.0f;
    bool playing_ = false;
    bool entered_ = false;
};

}  // namespace tarnwick
