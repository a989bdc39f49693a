/*
 * Fixes the text of each bus event in one place, so triggers and listeners share a constant
 * instead of repeating a string. Each name is a compile-time EventName with its hash ready, and
 * its view points at a literal that lives as long as the program. The constants carry no channel:
 * the payload given to TriggerEvent, or the parameter of the handler given to Listen, picks it.
 * The groups below are therefore kept by hand, and a name used with another bus payload type still
 * compiles but goes to a different channel.
 */
#pragma once

#include "core/EventName.h"

namespace tarnwick {

// Every event that travels over the bus, by its exact text, grouped by channel. The same text
// on another channel would be another event.
struct EventNames {
    // Plain channel (no payload). Start of the game and saved state
    static constexpr EventName NoSaveInitializeGame = "No Save Initialize Game";
    // GameManager fires this first when no car is saved, ahead of No Save Initialize Game.
    static constexpr EventName DisableGarageDisplay = "DisableGarageDisplay";
    static constexpr EventName FirstGameEver = "First Game Ever";

    // Level set-up
    static constexpr EventName UpdateReferenceEvent = "Update Reference Event";
    static constexpr EventName GameplayStartingRoutine = "Gameplay Starting Routine";
    static constexpr EventName GameplayStarted = "Gameplay Started";

    // Car body painting
    static constexpr EventName OpenColorMenu = "Open Color Menu";
    static constexpr EventName CloseColorMenu = "Close Color Menu";
    // Carries no container: a handler taking a ColorContainer would register on that payload's
    // channel and not hear a trigger on this one.
    static constexpr EventName ColorContainerAttached = "Color Container Attached";
    static constexpr EventName FinishedSprayingCar = "Finished Spraying Car";

    // Sticker stage
    static constexpr EventName StartPickingSticker = "Start Picking Sticker";
    static constexpr EventName PointsUpdated = "Points Updated";
    static constexpr EventName FinishedLaserCutting = "Finished Laser Cutting";
    static constexpr EventName FinishedSprayingRight = "Finished Spraying Right";
    static constexpr EventName StartRemovingRightSticker = "Start Removing Right Sticker";
    static constexpr EventName StickerRightRemoved = "Sticker Right Removed";
    static constexpr EventName StartSprayingLeft = "Start Spraying Left";
    static constexpr EventName FinishedSprayingLeft = "Finished Spraying Left";
    static constexpr EventName StartRemovingLeftSticker = "Start Removing Left Sticker";
    static constexpr EventName StickerLeftRemoved = "Sticker Left Removed";
    static constexpr EventName GameOverRoutineIsDone = "Game Over Routine Is Done";
    static constexpr EventName RotatingCarAfterLevelComplete = "Rotating Car After Level Complete";
    static constexpr EventName AcceptedThisOffer = "Accepted This Offer";

    // Garage, shop and purchases
    static constexpr EventName TryThisGarage = "Try This Garage";
    static constexpr EventName UnlockGarageSuccessfully = "Unlock Garage Successfully";
    static constexpr EventName OpenShop = "Open Shop";
    static constexpr EventName TakeMeBackToTheGarage = "Take Me Back To The Garage";
    static constexpr EventName NoSufficientFund = "No Sufficient Fund";
    static constexpr EventName RemoveBuyButton = "Remove Buy Button";
    static constexpr EventName ColorListUpdated = "Color List Updated";
    static constexpr EventName StickerListUpdated = "Sticker List Updated";
    // A name of its own, not a sum of the two above: equality compares whole texts, so a listener
    // registered just for Color List Updated is not reached by it.
    static constexpr EventName ColorAndStickerListsUpdated = "Color And Sticker Lists Updated";

    // Instant cash and rewarded videos ("Open Treasure Room" and "Got X2" are the reward types
    // the two rewarded videos report)
    static constexpr EventName OpenInstantCash = "Open Instant Cash";
    // An EventName built from the reported reward text is hashed by the same function, so it
    // equals this constant only while letters, case and spaces agree.
    static constexpr EventName OpenTreasureRoom = "Open Treasure Room";
    static constexpr EventName GotX2 = "Got X2";
    static constexpr EventName X2AdEnded = "X2 Ad Ended";
    static constexpr EventName TakeMeBackToTheGarageFromInstantCash =
        "Take Me Back To The Garage From Instant Cash";

    // PlayerDatabase channel.
    static constexpr EventName LoadDataComing = "Load Data Coming";

    // CarData channel.
    static constexpr EventName LevelIsStarting = "Level Is Starting";
    // Pass the car itself, not a temporary pointer to it: a pointer value converts to bool and
    // would go out on the bool channel.
    static constexpr EventName TryThisLevel = "Try This Level";
    static constexpr EventName BeginLevel = "Begin Level";

    // LevelReference channel.
    static constexpr EventName CurrentLevelReference = "Current LevelReference";
    static constexpr EventName ReferenceUpdated = "Reference Updated";

    // ColorContainer channel.
    static constexpr EventName ColorContainerClicked = "Color Container Clicked";
    static constexpr EventName ColorContainerSelected = "Color Container Selected";
    static constexpr EventName ColorSelected = "Color Selected";

    // StickerSO channel.
    static constexpr EventName PickedASticker = "Picked a Sticker";
    // The object given to TriggerEvent must not be const: P would be deduced as const StickerSO,
    // which kIsBusPayload refuses at compile time. Handlers may still take a const reference,
    // since HandlerTraits strips it to find the channel.
    static constexpr EventName PreviewThisSticker = "Preview This Sticker";
    static constexpr EventName TryThisStickerItem = "Try This Sticker Item";
    static constexpr EventName BoughtThisSticker = "Bought This Sticker";

    // ColorSO channel.
    static constexpr EventName PreviewThisColor = "Preview This Color";
    static constexpr EventName TryThisColorItem = "Try This Color Item";
    static constexpr EventName BoughtThisColor = "Bought This Color";
};

}  // namespace tarnwick
