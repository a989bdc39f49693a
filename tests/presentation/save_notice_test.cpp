/*
 * Checks the notice about progress not being saved: each test sets the store's saving state by
 * hand, steps frames and reads the panel and its line.
 */
#include "presentation/SaveNotice.h"

#include <gmock/gmock.h>

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "support/SceneTest.h"

namespace tarnwick {
namespace {

using Saving = SettingsStore::Saving;

class SaveNoticeTest : public SceneTest {
protected:
    SaveNoticeTest() {
        notice._panel = &panel;
        notice._line = &line;
        panel.SetActive(false);
        Load();
    }

    bool Shown() const { return panel.activeInHierarchy(); }

    // These members are created in this order, before the constructor's body wires them together
    // and loads the scene.
    GameObject& root = Create("Save Notice");
    SaveNotice& notice = root.AddComponent<SaveNotice>();
    GameObject& panel = Create("Panel", &root.transform());
    Text& line = Create("Line", &panel.transform()).AddComponent<Text>();
};

TEST_F(SaveNoticeTest, EachCauseIsSaidOnceForAFewSecondsEvenWhileTheGameIsStopped) {
    Step(10);
    EXPECT_FALSE(Shown());

    world.settings.SetSaving(Saving::DiskFull);
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(line.text, SaveNotice::kDiskFull);
    // A video stops the game's time, not the line's.
    runtime.time().SetTimeScale(0.0f);
    // With the frame above this makes 299 frames, just short of five seconds at 60 a second; the
    // next four pass 300.
    Step(60 * 5 - 2);
    EXPECT_TRUE(Shown());
    Step(4);
    EXPECT_FALSE(Shown());
    Step(600);  // still full: said once is enough
    EXPECT_FALSE(Shown());

    world.settings.SetSaving(Saving::Failing);
    Step();
    EXPECT_EQ(line.text, SaveNotice::kFailing);
    Step(60 * 5);
    world.settings.SetSaving(Saving::Kept);
    Step(60);
    // Saving recovered in between, yet a cause already told is not told again.
    world.settings.SetSaving(Saving::DiskFull);
    Step(60);
    EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, ARunThatKeepsNothingSaysSoAtItsFirstFrame) {
    // Set after Load() but before the first Step(), so the very first frame meets it.
    world.settings.SetSaving(Saving::NotThisRun);
    Step();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(line.text, SaveNotice::kNotThisRun);
}

}  // namespace
}  // namespace tarnwick
