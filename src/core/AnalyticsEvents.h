/*
 * Numbers the gameplay milestones; each value doubles as an index into the table of event ids in
 * EventManager.cpp, so the order of the two must match.
 */
#pragma once

#include <cstdint>

namespace tarnwick {

// Gameplay milestones reported to analytics through EventManager::FireAnalyticsEvent.
enum class AnalyticsEvents : std::int32_t {
    FinishedSprayingCar = 0,
    PickedFirstCarColor = 1,
    ChangedCarColor = 2,
    FinishedLaserCutting = 3,
    SwipedToRemoveSticker = 4,
    StickerRemoved = 5,
    PickedFirstStickerColor = 6,
    ChangedStickerColor = 7,
    FinishedCompletelyWithRightSide = 8,
    FinishedCompletelyWithLeftSide = 9,
    RotatingCarAfterLevelCompleted = 10,
    LevelCompleted = 11,
    NewLevelStarted = 12,
    ClickedNextButtonToStartNewLevel = 13,
    FinishedSprayingRightSticker = 14,
    FinishedSprayingLeftSticker = 15,
    // One past the table's last index, 15, so firing it sends nothing.
    DeviceBuggedCanNotVibrate = 16,
};

}  // namespace tarnwick
