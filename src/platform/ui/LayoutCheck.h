#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/math/Rect.h"
#include "platform/ui/DrawOrder.h"

namespace tarnwick {

class FontMetrics;
class GameObject;
class Graphic;
class Runtime;
class Text;

// What a player would call wrong with the interface as the last frame laid it out. Each check
// adds one line per fault, naming the objects by their path in the scene and their rectangles
// in screen pixels from the bottom-left corner. Only what shows counts: a graphic that is
// drawn, in a colour that is not see-through, and not hidden under an opaque image drawn after
// it, and of it only the part a mask above it leaves (see RectMask).
// A text is measured by the ink of its letters, line by line, as the font draws them.
class LayoutCheck {
public:
    // Every check below, in order.
    static std::vector<std::string> All(Runtime& runtime);

    // No two texts that show overlap. A copy of a text a few pixels off, at the same size, is
    // its shadow: one label to a player.
    static void TextsApart(Runtime& runtime, std::vector<std::string>& faults);
    // No image drawn over a text covers part of it (one over the whole text, a dialog's
    // backdrop, dims it and is no fault).
    static void TextsUncovered(Runtime& runtime, std::vector<std::string>& faults);
    // No text runs past its rectangle or past the screen.
    static void TextsInside(Runtime& runtime, std::vector<std::string>& faults);
    // Every graphic of a scroll view's content shows only within the view: a mask on the view
    // cuts it there, and without one the whole graphic must lie within the view.
    static void InsideScrollViews(Runtime& runtime, std::vector<std::string>& faults);
    // Every character a text shows has a glyph in the platform's font (none checked without
    // one: no text is laid out then).
    static void Glyphs(Runtime& runtime, std::vector<std::string>& faults);
    // Every image that shows has a picture (a sprite with a texture, or a material) or is
    // marked flat: a plain rectangle on purpose.
    static void Pictures(Runtime& runtime, std::vector<std::string>& faults);
    // Every button a player can tap (interactable, its graphic taking touches) lies on the
    // screen, and a tap at its centre goes to it. A button of a scroll view's content that is
    // scrolled out of its view is not there to tap, nor is one beneath a dialog's backdrop (an
    // image that shows over the whole screen and takes its touches) or hidden under an opaque
    // image.
    static void Buttons(Runtime& runtime, std::vector<std::string>& faults);

    // An object as a fault line names it: its path in the scene and its rectangle.
    static std::string Named(const GameObject& object, const Rect& rect);
    // Whether an opaque image of the interface hides the whole rectangle of the screen, as it
    // hides the scene drawn beneath it.
    static bool Hides(Runtime& runtime, const Rect& rect);

private:
    // What a check sees: the shown graphics in drawing order, and the screen.
    struct Screen {
        // A text that shows, where it is drawn and the ink of its letters, line by line and
        // all together.
        struct ShownText {
            const Text* text;
            std::size_t index;
            std::vector<Rect> lines;
            Rect letters;
        };

        explicit Screen(Runtime& runtime);
        // The texts that show, in drawing order; none without a font.
        std::vector<ShownText> Texts() const;
        // Whether an opaque image drawn from entry `from` on hides the whole rectangle.
        bool Hidden(const Rect& rect, std::size_t from) const;
        // Whether the graphic at `index` shows at all.
        bool Shows(std::size_t index) const;
        bool OnScreen(const Rect& rect) const;
        // Where the graphic is drawn; past the end when it is not.
        std::size_t IndexOf(const Graphic& graphic) const;
        std::optional<std::size_t> Backdrop() const;

        Runtime& runtime;
        DrawOrder order;
        Rect bounds;
    };

    // The rectangles of the ink of a text's lines on the screen; empty for a text that shows
    // nothing.
    static std::vector<Rect> LetterLines(const Text& text, const FontMetrics& font);
    static bool Shadow(const Screen::ShownText& a, const Screen::ShownText& b);
};

}  // namespace tarnwick
