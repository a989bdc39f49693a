/*
 * Puts the engine's component classes into the table that turns a type name into a way to add and
 * read a component. Every Add instantiates AddTo and ReadFields for its class and stores the two
 * as one entry. The pair belongs together: ReadFields casts the component to its class with
 * static_cast, which checks nothing at run time, so read must be given a component of the class
 * that the same entry's add makes.
 */
#include "content/ComponentTable.h"

#include "platform/animation/Animator.h"
#include "platform/animation/TimelinePlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastBlocker.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace tarnwick {

// The engine's: platform/.
void ComponentTable::AddEngine() {
    // Which way a class is read is settled at compile time: one without HasFields accepts no key
    // but "type" and "enabled" in its object.
    Add<Animator>();
    Add<TimelinePlayer>();
    Add<ParticleSystem>();
    Add<AudioSource>();
    Add<BoxCollider>();
    Add<SphereCollider>();
    Add<Camera>();
    Add<MeshRenderer>();
    Add<SkinnedMeshRenderer>();
    Add<SpriteRenderer>();
    Add<LineRenderer>();
    Add<Canvas>();
    Add<RectTransform>();
    Add<Image>();
    Add<RaycastBlocker>();
    Add<GraphicRaycaster>();
    Add<EventSystem>();
    Add<Text>();
    Add<Button>();
    Add<VerticalLayoutGroup>();
    Add<HorizontalLayoutGroup>();
    Add<GridLayoutGroup>();
    Add<ScrollRect>();
    Add<RectMask>();
}

}  // namespace tarnwick
