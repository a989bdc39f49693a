/*
 * Samples a curve in the form its property needs and hands the value to the target's transform or
 * game object.
 */
#include "platform/animation/AnimatedProperty.h"

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace tarnwick {

void ApplyPose(AnimatedProperty property, const AnimationCurve& curve, float time,
               Transform& target) {
    switch (property) {
        case AnimatedProperty::LocalPosition: {
            Vector3 value = curve.SampleVector3(time);
            if (target.localPosition() != value) target.SetLocalPosition(value);
            break;
        }
        case AnimatedProperty::LocalRotation: {
            Quaternion value = curve.SampleRotation(time);
            if (target.localRotation() != value) target.SetLocalRotation(value);
            break;
        }
        case AnimatedProperty::LocalScale: {
            Vector3 value = curve.SampleVector3(time);
            if (target.localScale() != value) target.SetLocalScale(value);
            break;
        }
        // The flag goes to SetActive without a comparison here; it is true from an x of 0.5
        // upwards.
        case AnimatedProperty::Active:
            target.gameObject().SetActive(curve.SampleFlag(time));
            break;
        // A material float needs a renderer, which this function is not given; Animator sends such
        // tracks to ApplyMaterialFloat instead.
        case AnimatedProperty::MaterialFloat:
            break;
    }
}

}  // namespace tarnwick
