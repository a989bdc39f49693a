#pragma once

namespace tarnwick {

// The feature a rewarded video is shown for.
enum class WhichRewardedAd : int { TreasureRoom = 0, X2 = 1 };

}  // namespace tarnwick
