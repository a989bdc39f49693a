/*
 * Inspects the interface as it stands and returns lines of text naming layout faults: texts that
 * collide, are covered or spill out, glyphs and pictures that are missing, buttons that cannot be
 * tapped. Each check builds its own Screen, a snapshot of the draw order in which a higher index
 * lies on top, so the scene must not change while a check runs. Shows decides what counts as
 * visible, LetterLines measures the ink of texts, and Backdrop separates a dialog from the screen
 * behind it. Without font metrics no text counts as shown, and the text checks report nothing.
 */
#include "platform/ui/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/render/Sprite.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/services/MessageText.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace tarnwick {

namespace {

// How far, in pixels, an edge may stray before it counts: layout rounds to a pixel.
constexpr float kSlack = 1.0f;
// Below this a colour does not show.
constexpr float kUnseen = 0.01f;
// At least this opaque, an image hides what lies beneath.
constexpr float kOpaque = 0.99f;
// Of a text's size, how far its shadow copy may stand from it.
constexpr float kShadowOffset = 0.1f;
// How much of a text a fault line quotes.
constexpr std::size_t kQuotedCharacters = 40;

// The slack widens the outer rectangle on all four sides: with an outer span of 0 to 100, an inner
// one of -1 to 101 still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The shared area must be more than a pixel wide and more than a pixel high, so rectangles that
// merely touch do not overlap. An empty rectangle overlaps nothing, as its shared width or height
// cannot rise above 0.
bool Overlap(const Rect& a, const Rect& b) {
    const float across = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float along = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return across > kSlack && along > kSlack;
}

Rect Union(const std::vector<Rect>& rects) {
    // The list must not be empty. Callers make sure of it by asking Shows first, which refuses a
    // text with no visible line.
    Rect all = rects.front();
    for (const Rect& rect : rects)
        all = Rect::Union(all, rect);
    return all;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    // Names are put in front while climbing, so the root comes first, as in "Root/Panel/Label".
    for (const Transform* at = object.transform().parent(); at != nullptr; at = at->parent())
        path = at->gameObject().name() + "/" + path;
    return path;
}

// The start of a text, cut at a character.
std::string Quote(const std::string& text) {
    // Decode moves `at` on by a whole character, so the cut cannot split a UTF-8 sequence. A text
    // of exactly 40 characters is quoted whole; one of 41 loses its last and gains the dots.
    std::size_t at = 0;
    for (std::size_t shown = 0; at < text.size() && shown < kQuotedCharacters; ++shown)
        Utf8::Decode(text, at, text.size());
    return MessageText::Quoted(text.substr(0, at) + (at < text.size() ? "..." : ""));
}

std::string TextNamed(const Text& text, const Rect& letters) {
    return LayoutCheck::Named(text.gameObject(), letters) + " " + Quote(text.text);
}

bool ShowsColor(const Text& text) {
    const float tint = text.tint().a;
    if (text.color.a * tint > kUnseen) return true;
    // A run can have a colour of its own, so a text whose base colour is transparent still shows
    // if one of its runs does.
    for (const TextRun& run : text.runs()) {
        if (text.RunColor(run).a * tint > kUnseen) return true;
    }
    return false;
}

// Whether the image shows opaquely at every sampled point of the rectangle.
bool OpaqueOver(const Image& image, const Rect& rect) {
    // A partly filled image is never taken as opaque, even where the rectangle lies wholly within
    // its filled part.
    if (image.DrawnColor().a < kOpaque || image.fillAmount < 1.0f) return false;
    // What a material of another shader draws cannot be told from the image's colour and sprite,
    // so it is not relied on to hide anything.
    if (image.material != nullptr && !image.TintedByMaterial()) return false;
    if (image.sprite == nullptr) return true;
    const Rect own = image.rectTransform()->screenRect();
    // The size divides below when points are turned into fractions, so an empty image has to leave
    // here.
    if (own.width <= 0.0f || own.height <= 0.0f) return false;
    const float inset = kSlack * 2.0f;
    // Nine points are sampled, three across by three down, the outer ones 2 pixels in from the
    // edges. A rectangle at x 100, 50 wide, is sampled at 102, 125 and 148. A transparent hole
    // between the samples goes unnoticed.
    const float xs[] = {rect.x + inset, rect.x + rect.width * 0.5f, rect.x + rect.width - inset};
    const float ys[] = {rect.y + inset, rect.y + rect.height * 0.5f, rect.y + rect.height - inset};
    for (float x : xs) {
        for (float y : ys) {
            // The point is taken relative to the image, not to the tested rectangle: x 150 on an
            // image that starts at 100 and is 200 wide gives 0.25.
            const Vector2 fraction{(x - own.x) / own.width, (y - own.y) / own.height};
            if (image.sprite->AlphaAt(fraction) < kOpaque) return false;
        }
    }
    return true;
}

// The part of what a graphic draws there that shows: a mask above it cuts the rest away.
Rect ShownPart(const Graphic& graphic, const Rect& drawn) {
    return Rect::Overlap(drawn, graphic.rectTransform()->clipRect());
}

// The ink of a text's lines as far as they show, those a mask hides left out.
std::vector<Rect> ShownLines(const Text& text, std::vector<Rect> lines) {
    // The lines came in by value, so clipping them leaves the caller's list as it was.
    for (Rect& line : lines)
        line = ShownPart(text, line);
    std::erase_if(lines,
                  [](const Rect& line) { return line.width <= 0.0f || line.height <= 0.0f; });
    return lines;
}

// The scroll view whose content holds the object (the nearest scroll view above it decides),
// or null.
const ScrollRect* ScrolledBy(const GameObject& object) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        const ScrollRect* scroll = at->gameObject().GetComponent<ScrollRect>();
        // A disabled scroll view is passed over and the search goes on to the one above it.
        if (scroll == nullptr || !scroll->isActiveAndEnabled()) continue;
        const RectTransform* content = scroll->content.Get();
        // Both are checked before a scroll view is returned, which is why callers use content and
        // viewRect() without testing them again.
        if (content == nullptr || scroll->viewRect() == nullptr) return nullptr;
        // Climbs again from the object to look for the content on the way. An object under the
        // scroll view but beside its content, such as a scroll bar, does not move with it and gets
        // null, even if an outer scroll view would hold it.
        for (const Transform* step = &object.transform(); step != at; step = step->parent()) {
            if (step == &content->transform()) return scroll;
        }
        return nullptr;
    }
    return nullptr;
}

}  // namespace

LayoutCheck::Screen::Screen(Runtime& runtime) : runtime(runtime) {
    order.Collect(runtime);
    const Vector2 size = runtime.input().screenSize;
    bounds = {0.0f, 0.0f, size.x, size.y};
}

// Looks for a single image, at index `from` or later, that covers the whole rectangle opaquely.
// Two images that cover half each do not hide it. Callers testing a graphic pass its index plus
// one, so that it cannot hide itself.
bool LayoutCheck::Screen::Hidden(const Rect& rect, std::size_t from) const {
    for (std::size_t above = from; above < order.entries().size(); ++above) {
        const auto* image = dynamic_cast<const Image*>(order.entries()[above].graphic);
        if (image == nullptr) continue;
        const Rect cover = image->rectTransform()->screenRect();
        // Shrinking the cover by the slack cancels the slack that Inside grants: a cover from 0 to
        // 100 becomes 1 to 99, which Inside widens back to 0 to 100. The cover must therefore
        // reach every edge, and no uncovered strip is forgiven.
        if (Inside(rect, {cover.x + kSlack, cover.y + kSlack, cover.width - 2 * kSlack,
                          cover.height - 2 * kSlack}) &&
            OpaqueOver(*image, rect)) {
            return true;
        }
    }
    return false;
}

bool LayoutCheck::Screen::Shows(std::size_t index) const {
    const Graphic& graphic = *order.entries()[index].graphic;
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        const FontMetrics* font = runtime.platform().fontMetrics;
        if (font == nullptr || !ShowsColor(*text)) return false;
        // Masked parts are cut away before the screen and cover tests, so a text counts as shown
        // only by the ink that is left.
        const std::vector<Rect> lines = ShownLines(*text, LetterLines(*text, *font));
        return !lines.empty() && OnScreen(Union(lines)) && !Hidden(Union(lines), index + 1);
    }
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        const Rect rect = ShownPart(*image, image->rectTransform()->screenRect());
        return image->DrawnColor().a > kUnseen && OnScreen(rect) && !Hidden(rect, index + 1);
    }
    // A graphic that is neither a text nor an image counts as not shown, so invisible touch
    // blockers raise no faults about what is drawn.
    return false;
}

std::vector<LayoutCheck::Screen::ShownText> LayoutCheck::Screen::Texts() const {
    std::vector<ShownText> texts;
    const FontMetrics* font = runtime.platform().fontMetrics;
    if (font == nullptr) return texts;
    for (std::size_t i = 0; i < order.entries().size(); ++i) {
        const auto* text = dynamic_cast<const Text*>(order.entries()[i].graphic);
        if (text == nullptr || !Shows(i)) continue;
        std::vector<Rect> lines = ShownLines(*text, LetterLines(*text, *font));
        // Has to be worked out before the lines are moved into the entry below. The list cannot be
        // empty, as Shows has just found ink in it.
        const Rect letters = Union(lines);
        texts.push_back({text, i, std::move(lines), letters});
    }
    return texts;
}

bool LayoutCheck::Screen::OnScreen(const Rect& rect) const {
    return Overlap(rect, bounds);
}

std::size_t LayoutCheck::Screen::IndexOf(const Graphic& graphic) const {
    for (std::size_t i = 0; i < order.entries().size(); ++i) {
        if (order.entries()[i].graphic == &graphic) return i;
    }
    // One past the last index stands for a graphic that is not in the draw order; callers must
    // compare against it before using the result as an index.
    return order.entries().size();
}

// The last image drawn over the whole screen that shows and takes touches: a dimmed backdrop
// that keeps what lies beneath from being tapped while a dialog shows.
std::optional<std::size_t> LayoutCheck::Screen::Backdrop() const {
    std::optional<std::size_t> backdrop;
    for (std::size_t i = 0; i < order.entries().size(); ++i) {
        const auto* image = dynamic_cast<const Image*>(order.entries()[i].graphic);
        int sortingOrder = 0;
        if (image != nullptr && image->DrawnColor().a > kUnseen &&
            Inside(bounds, image->rectTransform()->screenRect()) &&
            EventSystem::TakesHit(*image, bounds.center(), sortingOrder)) {
            // The loop runs on to the end, so with stacked dialogs the topmost backdrop is the one
            // returned.
            backdrop = i;
        }
    }
    return backdrop;
}

// Measures each line by the ink of its letters instead of its layout box, in screen pixels. A pen
// starts at each run's position and moves on by each letter's advance, while ink is placed
// relative to the pen and the line's middle. With the pen at 10, an advance of 8 and ink starting
// 1 in, two letters have their ink at 11 and 19.
std::vector<Rect> LayoutCheck::LetterLines(const Text& text, const FontMetrics& font) {
    std::vector<Rect> lines;
    const Rect rect = text.rectTransform()->screenRect();
    const float size = text.pixelSize();
    for (const TextLine& line : text.lines()) {
        const float middle = rect.y + line.box.y + line.box.height * 0.5f;
        std::optional<Rect> letters;
        for (uint32_t r = line.firstRun; r < line.firstRun + line.runCount; ++r) {
            const TextRun& run = text.runs()[r];
            float pen = rect.x + run.position.x;
            // A run's end is held to the text's length, so decoding cannot read past the string.
            const std::size_t end = std::min<std::size_t>(run.end, text.text.size());
            for (std::size_t at = run.begin; at < end;) {
                const char32_t code = Utf8::Decode(text.text, at, end);
                if (code == U'\n') continue;
                const Rect ink = font.Ink(code, size);
                // A space has no ink but still moves the pen, so it separates letters while spaces
                // at a line's end do not widen it.
                if (ink.width > 0.0f && ink.height > 0.0f) {
                    const Rect placed{pen + ink.x, middle + ink.y, ink.width, ink.height};
                    letters = letters ? Rect::Union(*letters, placed) : placed;
                }
                pen += font.Advance(code, size);
            }
        }
        // Lines without ink are left out, so the result may be shorter than text.lines(), even
        // empty, and its indexes do not match it.
        if (letters) lines.push_back(*letters);
    }
    return lines;
}

// The same words at the same size a few pixels off: a shadow, read as one label.
bool LayoutCheck::Shadow(const Screen::ShownText& a, const Screen::ShownText& b) {
    if (a.text->text != b.text->text || a.text->pixelSize() != b.text->pixelSize()) return false;
    // The allowance grows with the text: at 30 pixels the copy may stand up to 3 pixels away on
    // each axis.
    const float most = a.text->pixelSize() * kShadowOffset;
    return std::abs(a.letters.x - b.letters.x) <= most &&
           std::abs(a.letters.y - b.letters.y) <= most;
}

std::string LayoutCheck::Named(const GameObject& object, const Rect& rect) {
    char place[96];
    std::snprintf(place, sizeof place, " (%.0f, %.0f, %.0f x %.0f)", rect.x, rect.y, rect.width,
                  rect.height);
    return MessageText::Quoted(PathOf(object)) + place;
}

bool LayoutCheck::Hides(Runtime& runtime, const Rect& rect) {
    // No graphic owns this rectangle, so the search starts at the bottom of the draw order and any
    // image may be the one that hides it.
    return Screen(runtime).Hidden(rect, 0);
}

std::vector<std::string> LayoutCheck::All(Runtime& runtime) {
    // The checks only append to this list, so the faults come out grouped by check in the order of
    // the calls.
    std::vector<std::string> faults;
    TextsApart(runtime, faults);
    TextsUncovered(runtime, faults);
    TextsInside(runtime, faults);
    InsideScrollViews(runtime, faults);
    Glyphs(runtime, faults);
    Pictures(runtime, faults);
    Buttons(runtime, faults);
    return faults;
}

void LayoutCheck::TextsApart(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    const std::vector<Screen::ShownText> texts = screen.Texts();
    // Without a backdrop this is 0, and since no index is below 0 the test in the loop then skips
    // no pair. With a backdrop at 5, texts 3 and 7 are skipped, while 3 and 4, or 6 and 7, are
    // still compared.
    const std::size_t backdrop = screen.Backdrop().value_or(0);
    for (std::size_t a = 0; a < texts.size(); ++a) {
        for (std::size_t b = a + 1; b < texts.size(); ++b) {
            if (Shadow(texts[a], texts[b])) continue;
            // The dimmed screen behind a dialog is no company of the dialog's own texts.
            if (texts[a].index < backdrop && texts[b].index > backdrop) continue;
            // Compared line by line, because the union of a text's lines also takes in the empty
            // space beside a short line, where another text may rightly stand.
            const bool overlap =
                std::any_of(texts[a].lines.begin(), texts[a].lines.end(), [&](const Rect& line) {
                    return std::any_of(texts[b].lines.begin(), texts[b].lines.end(),
                                       [&](const Rect& other) { return Overlap(line, other); });
                });
            if (!overlap) continue;
            // Texts come in draw order, so b is drawn later and is named as the one on top.
            faults.push_back("texts overlap: " + TextNamed(*texts[b].text, texts[b].letters) +
                             " over " + TextNamed(*texts[a].text, texts[a].letters));
        }
    }
}

void LayoutCheck::TextsUncovered(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    const std::vector<DrawOrder::Entry>& entries = screen.order.entries();
    const std::optional<std::size_t> backdrop = screen.Backdrop();
    for (const Screen::ShownText& shown : screen.Texts()) {
        // Beneath a dialog's backdrop a text is the dimmed screen behind it, which the dialog
        // may cover.
        const std::size_t last = backdrop && shown.index < *backdrop ? *backdrop : entries.size();
        // For a text beneath the backdrop the search stops short of it: a text at 3 with the
        // backdrop at 8 is tested against 4 to 7 only. Other texts are tested against everything
        // drawn after them.
        for (std::size_t above = shown.index + 1; above < last; ++above) {
            const auto* image = dynamic_cast<const Image*>(entries[above].graphic);
            if (image == nullptr || !screen.Shows(above)) continue;
            const Rect cover = image->rectTransform()->screenRect();
            // A panel over the whole text (a dialog's backdrop) dims it and hides no part.
            if (Inside(shown.letters, cover)) continue;
            // Only an image that meets the ink of some line counts; one that sits in the gap
            // beside a short line does not.
            const bool over = std::any_of(shown.lines.begin(), shown.lines.end(),
                                          [&](const Rect& line) { return Overlap(line, cover); });
            if (!over) continue;
            faults.push_back("image over a text: " + Named(image->gameObject(), cover) + " over " +
                             TextNamed(*shown.text, shown.letters));
        }
    }
}

void LayoutCheck::TextsInside(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    for (const Screen::ShownText& shown : screen.Texts()) {
        // The letters are what is left after masking, so ink that a mask cuts off is not reported.
        // The two tests are independent, and one text can raise both faults.
        const Rect rect = shown.text->rectTransform()->screenRect();
        if (!Inside(shown.letters, rect)) {
            faults.push_back(
                "text runs past its rectangle: " + TextNamed(*shown.text, shown.letters) + " in " +
                Named(shown.text->gameObject(), rect));
        }
        if (!Inside(shown.letters, screen.bounds)) {
            faults.push_back("text runs past the screen: " + TextNamed(*shown.text, shown.letters));
        }
    }
}

void LayoutCheck::InsideScrollViews(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    const FontMetrics* font = runtime.platform().fontMetrics;
    // An item of the list (a child of the content) is said once, not again for each part.
    std::vector<const Transform*> said;
    for (std::size_t i = 0; i < screen.order.entries().size(); ++i) {
        const Graphic& graphic = *screen.order.entries()[i].graphic;
        const ScrollRect* scroll = ScrolledBy(graphic.gameObject());
        if (scroll == nullptr || !screen.Shows(i)) continue;
        // Climbs to the direct child of the content, so that the label and the icon of one list
        // row share the same item.
        const Transform* item = &graphic.transform();
        while (item->parent() != nullptr && item->parent() != &scroll->content->transform())
            item = item->parent();
        if (std::find(said.begin(), said.end(), item) != said.end()) continue;
        const auto* text = dynamic_cast<const Text*>(&graphic);
        // Shows has already passed, so a text has at least one visible line here and the union is
        // not taken of an empty list.
        const Rect shown = text != nullptr && font != nullptr
                               ? Union(ShownLines(*text, LetterLines(*text, *font)))
                               : ShownPart(graphic, graphic.rectTransform()->screenRect());
        const Rect view = scroll->viewRect()->screenRect();
        // The shown part is already cut by the masks above the graphic. A row that the mask trims
        // at the view's edge passes; the fault is ink that stays visible beyond it.
        if (Inside(shown, view)) continue;
        // An item is noted only once it has a fault, so a part that lies inside the view does not
        // silence its siblings.
        said.push_back(item);
        faults.push_back("shows outside its scroll view: " + Named(graphic.gameObject(), shown) +
                         " past " + Named(scroll->viewRect()->gameObject(), view));
    }
}

void LayoutCheck::Glyphs(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    const FontMetrics* font = runtime.platform().fontMetrics;
    for (const Screen::ShownText& shown : screen.Texts()) {
        const Text& text = *shown.text;
        std::u32string missing;
        // The font is used below without a null test because Texts returns nothing when there are
        // no metrics.
        for (const TextRun& run : text.runs()) {
            const std::size_t end = std::min<std::size_t>(run.end, text.text.size());
            for (std::size_t at = run.begin; at < end;) {
                const char32_t code = Utf8::Decode(text.text, at, end);
                // Each missing character is kept once per text, so a text that repeats it ten
                // times raises one fault, while another text with the same character raises its
                // own.
                if (code != U'\n' && !font->HasGlyph(code) &&
                    missing.find(code) == std::u32string::npos) {
                    missing.push_back(code);
                }
            }
        }
        for (char32_t code : missing) {
            char name[16];
            // Pads to at least four hexadecimal digits: 0xE9 gives U+00E9, and 0x1F600 gives
            // U+1F600.
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            faults.push_back(std::string("no glyph for ") + name +
                             " in the font: " + TextNamed(text, shown.letters));
        }
    }
}

void LayoutCheck::Pictures(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    for (std::size_t i = 0; i < screen.order.entries().size(); ++i) {
        const auto* image = dynamic_cast<const Image*>(screen.order.entries()[i].graphic);
        if (image == nullptr || !screen.Shows(i)) continue;
        // A sprite without a texture does not count as a picture, but any material does.
        const bool picture = (image->sprite != nullptr && image->sprite->texture() != nullptr) ||
                             image->material != nullptr;
        if (picture || image->flat) continue;
        faults.push_back("image without a picture, not marked flat: " +
                         Named(image->gameObject(), image->rectTransform()->screenRect()));
    }
}

// Filters the scene's buttons down to those a player could tap now, then tests these for leaving
// the screen, for meeting each other and for being covered at the centre. The filters come first
// so that buttons behind a dialog or scrolled away raise no faults.
void LayoutCheck::Buttons(Runtime& runtime, std::vector<std::string>& faults) {
    const Screen screen(runtime);
    const std::optional<std::size_t> backdrop = screen.Backdrop();
    auto* events = runtime.scene().FindObjectOfType<EventSystem>();
    std::vector<RaycastResult> hits;
    // The buttons there to tap, with the part of each that shows.
    std::vector<std::pair<const Button*, Rect>> tappable;
    for (const Button* button : runtime.scene().FindObjectsOfType<Button>()) {
        const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
        const Graphic* graphic = button->targetGraphic.Get();
        // A button with no target graphic is judged by the graphic on its own object.
        if (graphic == nullptr) graphic = button->gameObject().GetComponent<Graphic>();
        if (!button->isActiveAndEnabled() || !button->interactable || rect == nullptr ||
            graphic == nullptr || !graphic->isActiveAndEnabled()) {
            continue;
        }
        const Rect place = rect->screenRect();
        const Vector2 centre = place.center();
        int sortingOrder = 0;
        if (!EventSystem::TakesHit(*graphic, centre, sortingOrder)) continue;
        // Beneath a dialog's backdrop, or hidden under an opaque image: not there to tap now.
        const std::size_t drawn = screen.IndexOf(*graphic);
        // A graphic missing from the draw order is ruled out first. The backdrop comparison is
        // strict, so a button that is itself the backdrop stays in.
        if (drawn == screen.order.entries().size() || (backdrop && drawn < *backdrop) ||
            screen.Hidden(place, drawn + 1)) {
            continue;
        }
        // Scrolled out of its view.
        const ScrollRect* scroll = ScrolledBy(button->gameObject());
        if (scroll != nullptr && !Overlap(place, scroll->viewRect()->screenRect())) continue;
        // Overlaps are judged on the visible part, so two buttons that would meet only where a
        // mask hides them raise no fault.
        const Rect shown = ShownPart(*graphic, place);
        if (!Inside(shown, screen.bounds)) {
            faults.push_back("button off the screen: " + Named(button->gameObject(), place));
        }
        // Where two buttons meet, a tap between them lands on whichever is drawn last.
        for (const auto& [other, otherShown] : tappable) {
            if (!Overlap(shown, otherShown)) continue;
            faults.push_back("buttons overlap: " + Named(button->gameObject(), shown) + " and " +
                             Named(other->gameObject(), otherShown));
        }
        // Added after the comparison, so each pair is tested once and no button against itself. It
        // is added before the centre test, so a covered button still counts for overlaps with
        // later ones.
        tappable.emplace_back(button, shown);
        // Without an event system there is nothing to ask who gets the tap, and the centre test is
        // left out.
        if (events == nullptr || events->TopButton(centre) == button) continue;
        events->Raycast(centre, hits);
        // The first hit is named as what covers the button. With no hits, or a first hit whose
        // object is gone or has no rectangle, the message says only that no tap is taken there.
        const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
        const RectTransform* topRect =
            top != nullptr ? top->GetComponent<RectTransform>() : nullptr;
        faults.push_back("button covered at its centre: " + Named(button->gameObject(), place) +
                         (topRect != nullptr ? " under " + Named(*top, topRect->screenRect())
                                             : std::string(" takes no tap there")));
    }
}

}  // namespace tarnwick
