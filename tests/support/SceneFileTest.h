#pragma once

#include <fstream>
#include <string>

#include "content/ComponentTable.h"
#include "content/ContentError.h"
#include "content/ContentRegistry.h"
#include "content/SceneReader.h"
#include "support/SceneTest.h"
#include "support/TempDirectory.h"

namespace tarnwick {

// Reads scene files into the test's scene through the game's table of components: a test
// writes the objects of a file and checks what was built, or the one line of complaint.
class SceneFileTest : public SceneTest {
protected:
    void Read(const std::string& objects) {
        std::ofstream(folder / "game.json") << R"({"objects": [)" << objects << "]}";
        SceneReader(registry, table).ReadScene(folder / "game.json", runtime.scene());
    }

    std::string ReadError(const std::string& objects) {
        try {
            Read(objects);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "";
    }

    TempDirectory folder;
    ContentRegistry registry{world.settings};
    ComponentTable table = ComponentTable::Everything();
};

}  // namespace tarnwick
