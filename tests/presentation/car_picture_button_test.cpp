/*
 * Taps the picture button on the level-complete panel and checks the file it writes, the view it
 * renders and the line it shows. The main fixture hands the platform a FixedPictureTaker before
 * the game loads, then raises the end of the level instead of playing it. The taker's folder has
 * to be set before the tap that uses it; afterwards its count and last field of view tell what was
 * drawn. A second fixture installs no taker and expects the button to stay hidden.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/EventManager.h"
#include "core/EventNames.h"
#include "platform/files/PicturesFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "presentation/CarPictureButton.h"
#include "support/ShippedGame.h"
#include "support/TempDirectory.h"
#include "testing/FixedPictureTaker.h"

namespace tarnwick {
namespace {

namespace fs = std::filesystem;

// The shipped game saved while its second car (the Saloon) is painted, brought to the
// level-complete panel, on a run that can take pictures.
class CarPictureButtonTest : public ShippedGame {
protected:
    void SetUp() override {
        world.platform.pictures = &taker;
        LoadShipped();
    }

    void ReachLevelComplete() {
        // The settings go in before Load(), which starts the game from them. The second number
        // counts from zero, so 1 is the second car.
        world.settings.SetString("CurrentCar", "0,1");
        world.settings.SetInt("Garage0", 0);
        world.settings.SetFloat("PlayerBalance", 1234);
        Load();
        Step(30);
        EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
        Step(120);
    }

    Button& SaveButton() { return ButtonCalling("Level Complete", "SaveCarPicture"); }
    const std::string& Message() {
        // This refers to the label's own string, so a later tap changes what an earlier result
        // reads.
        return Root("Level Complete").GetComponent<CarPictureButton>()->_message.Get()->text;
    }

    // The order of these members matters: home is built from temp and the taker from home.
    // Destruction runs backwards, so the directory outlives the taker.
    TempDirectory temp;
    fs::path home = temp / "home";
    FixedPictureTaker taker{home / "Pictures" / "Tarnwick"};
};

TEST_F(CarPictureButtonTest, SavesTheCarAsAPngInTheFolderEachRuleChooses) {
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n";
    struct Case {
        const char* what;
        std::optional<std::string> xdgPictures;
        bool userDirsFile;
        fs::path expected;
    };
    // The order matters too: the last row deletes the user-dirs file and nothing writes it back.
    // In the first row both sources exist, so a picture in env and not in Fotos shows that the
    // variable wins.
    const Case cases[] = {
        {"XDG_PICTURES_DIR", (temp / "env").string(), true, temp / "env" / "Tarnwick"},
        {"the user-dirs file", std::nullopt, true, home / "Fotos" / "Tarnwick"},
        {"neither", std::nullopt, false, home / "Pictures" / "Tarnwick"},
    };
    ReachLevelComplete();
    ASSERT_TRUE(SaveButton().gameObject().activeInHierarchy());
    for (const Case& c : cases) {
        if (!c.userDirsFile) fs::remove(home / ".config" / "user-dirs.dirs");
        taker.SetFolder(PicturesFolder::Resolve(c.xdgPictures, std::nullopt, home.string()));
        // All three taps fall in the same second of the stopped clock, yet none gets a number,
        // because each goes to a folder of its own.
        Tap(SaveButton());
        // The manual clock stands at 2026-01-01 00:00:00: the game's time names the file.
        const fs::path file = c.expected / "Saloon 2026-01-01 00-00-00.png";
        std::string error;
        std::unique_ptr<Texture> saved = Texture::Load(file, error);
        ASSERT_NE(saved, nullptr) << c.what << ": " << error;
        EXPECT_EQ(saved->width(), 1080) << c.what;
        EXPECT_EQ(saved->height(), 1080) << c.what;
        EXPECT_EQ(Message(), "Picture saved: Saloon 2026-01-01 00-00-00.png") << c.what;
    }
    EXPECT_EQ(taker.taken(), 3);
}

TEST_F(CarPictureButtonTest, ThePictureIsDrawnCloserInAndTheScreenKeepsItsView) {
    ReachLevelComplete();
    const float screenView = Camera::main(runtime)->fieldOfView;
    Tap(SaveButton());
    EXPECT_EQ(taker.lastFieldOfView(), 20.0f);
    // Without this check the test would also pass if the screen already stood at 20 and the button
    // changed nothing.
    EXPECT_NE(screenView, 20.0f);
    EXPECT_EQ(Camera::main(runtime)->fieldOfView, screenView);
}

TEST_F(CarPictureButtonTest, ASecondPictureInTheSameSecondIsNumbered) {
    ReachLevelComplete();
    Tap(SaveButton());
    Tap(SaveButton());
    const fs::path folder = taker.folder();
    EXPECT_TRUE(fs::exists(folder / "Saloon 2026-01-01 00-00-00.png"));
    EXPECT_TRUE(fs::exists(folder / "Saloon 2026-01-01 00-00-00 2.png"));
    EXPECT_EQ(Message(), "Picture saved: Saloon 2026-01-01 00-00-00 2.png");
}

TEST_F(CarPictureButtonTest, AFolderThatCannotBeWrittenIsSaidToThePlayerAndLoggedOnce) {
    // A plain file where a parent folder is needed makes creating the folder fail whatever rights
    // the user running the test has.
    std::ofstream(temp / "in the way") << "a file, not a folder";
    taker.SetFolder(temp / "in the way" / "Tarnwick");
    ReachLevelComplete();
    Tap(SaveButton());
    EXPECT_EQ(Message(), CarPictureButton::kNotSaved);
    int said = 0;
    for (const auto& line : world.log.lines()) {
        if (line.text.find("cannot save a picture of the car") != std::string::npos) ++said;
    }
    EXPECT_EQ(said, 1);
}

class HeadlessCarPictureButtonTest : public ShippedGame {};

TEST_F(HeadlessCarPictureButtonTest, WithoutAWindowThereIsNoButton) {
    LoadShipped();
    world.settings.SetString("CurrentCar", "0,1");
    world.settings.SetInt("Garage0", 0);
    Load();
    Step(30);
    EventManager::TriggerEvent(EventNames::GameOverRoutineIsDone);
    Step(120);
    // The panel is checked first, so that the button cannot count as hidden merely because the
    // panel never opened.
    EXPECT_TRUE(Root("Level Complete").activeInHierarchy());
    EXPECT_FALSE(
        ButtonCalling("Level Complete", "SaveCarPicture").gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace tarnwick
