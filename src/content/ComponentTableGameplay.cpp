/*
 * Puts the gameplay classes into the component table, under the names that files give as "type".
 * The group only writes entries and reads none, so it does not depend on the other groups having
 * run. Animator, ParticleSystem and LineRenderer are included here but get their entries from the
 * engine group.
 */
#include "content/ComponentTable.h"

#include "gameplay/AlphaClickThreshold.h"
#include "gameplay/BillBoard.h"
#include "gameplay/CarColorsRecorder.h"
#include "gameplay/CarRotator.h"
#include "gameplay/CarSprayPainter.h"
#include "gameplay/CarWheels.h"
#include "gameplay/ColorContainer.h"
#include "gameplay/ColorManager.h"
#include "gameplay/IndicatorHandle.h"
#include "gameplay/InputHandler.h"
#include "gameplay/LaserBeam.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OutlinePointsCreator.h"
#include "gameplay/SprayPainter.h"
#include "gameplay/StickerRemover.h"
#include "gameplay/TapVolumeInput.h"
#include "platform/animation/Animator.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"

namespace tarnwick {

// The painting and the level: gameplay/.
void ComponentTable::AddGameplay() {
    Add<AlphaClickThreshold>();
    Add<BillBoard>();
    Add<CarWheels>();
    Add<CarRotator>();
    Add<CarColorsRecorder>();
    Add<CarSprayPainter>();
    Add<ColorContainer>();
    Add<ColorManager>();
    Add<IndicatorHandle>();
    Add<InputHandler>();
    Add<LaserBeam>();
    // The economy group includes this class's header as well, but its entry is made here alone.
    Add<LevelManager>();
    Add<OutlinePointsCreator>();
    Add<SprayPainter>();
    Add<StickerRemover>();
    Add<TapVolumeInput>();
}

}  // namespace tarnwick
