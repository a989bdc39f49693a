/*
 * Builds the car body's mesh by carrying a cross-section along the length, and the separate grids
 * that lie over its sticker area. Body turns the shape's fractions into one BodySection and a row
 * of Stations, then adds the sides, smooths their normals and closes the two ends. PointAt gives
 * the points of the section for both sides and ends, so their edges meet exactly. The builders
 * check nothing themselves: they divide by differences that Problem tests, so a shape should pass
 * Problem before a mesh is made from it.
 */
#include "content/CarBodyShape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace tarnwick {

namespace {

// Segments per strip or part of a strip, at every station. Raising one refines the mesh without
// changing the outline's end points.
constexpr int kFlankRows = 6;
constexpr int kCornerSegments = 3;
constexpr int kBottomSegments = 4;
constexpr int kShoulderSegments = 5;
constexpr int kRoofSegments = 6;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;
// Where the body's other parts lie in texture space, clear of the flanks' sticker layout.
constexpr float kLowerU = 2.0f;
// These bands are one unit wide: the station's fraction, or the position across an end, fills the
// range from one whole number to the next.
constexpr float kUpperU = 3.0f;
constexpr float kRearCapU = 4.0f;
constexpr float kFrontCapU = 5.0f;

// The strips of the cross-section, in the order they run round it: down the right flank,
// under the body from right to left, up the left flank, over the roof from left to right.
// Each has vertices of its own, so the flanks keep their sticker layout to their edges.
enum class Strip { RightFlank, Lower, LeftFlank, Upper };
// AddEnd relies on this order, in which each strip starts where the one before it stopped.
// AddSides uses another order, which it can because its strips are not joined to each other.
constexpr Strip kRoundTheSection[] = {Strip::RightFlank, Strip::Lower, Strip::LeftFlank,
                                      Strip::Upper};

// A strip of n segments has n + 1 points. With the counts above the strips have 6, 10, 6 and 16
// segments, 38 round the whole section.
int Segments(Strip strip) {
    switch (strip) {
        case Strip::RightFlank:
        case Strip::LeftFlank:
            return kFlankRows;
        case Strip::Lower:
            return 2 * kCornerSegments + kBottomSegments;
        case Strip::Upper:
            return 2 * kShoulderSegments + kRoofSegments;
    }
    return 0;
}

// A point of the cross-section, sideways (z) and up (y).
struct SectionPoint {
    float z;
    float y;
};

// One section along the length.
struct Station {
    // The same place twice: as a fraction from the rear (0) to the front (1), and as x in scene
    // units with 0 in the middle of the body.
    float fraction;
    float x;
    // Height of the roof here in scene units, not as a fraction of the body's height.
    float roof;
    // How far the roof's edge stands in from the flank.
    float inset;
};

// %g keeps up to six significant digits and drops trailing zeros, so 0.55f reads "0.55" in a
// complaint; the result fits well within the buffer.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Span(float from, float to) {
    return Number(from) + " to " + Number(to);
}

// Gives each vertex the mean of its triangles' normals, weighted by their areas; a vertex whose
// triangles have no area points away from the body's long axis.
void SmoothNormals(Mesh& mesh, float axisHeight) {
    // Replaces the whole list, so normals set earlier are lost.
    mesh.normals.assign(mesh.vertices.size(), Vector3::zero);
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // The cross product is twice as long as the triangle's area. Adding it up before
        // normalizing is what gives larger triangles more weight.
        const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a],
                                            mesh.vertices[c] - mesh.vertices[a]);
        for (uint32_t corner : {a, b, c})
            mesh.normals[corner] += face;
    }
    for (std::size_t i = 0; i < mesh.normals.size(); ++i) {
        Vector3& normal = mesh.normals[i];
        if (normal.SqrMagnitude() < 1e-20f) {
            // The axis is the line y = axisHeight, z = 0, so the direction has no x part.
            normal = {0.0f, mesh.vertices[i].y - axisHeight, mesh.vertices[i].z};
        }
        normal = normal.Normalized();
    }
}

// What the body's cross-section is made of, worked out once from the shape.
struct BodySection {
    float width;
    float height;
    float halfWidth;
    float belt;
    // Heights above y = 0 in scene units. flankBottom is bottom plus radius, the height at which
    // the rounded corners end and the flat flank begins.
    float flankBottom;
    float bottom;
    float radius;
    // The sticker rectangle on the flank as [xMin, yMin, xMax, yMax]; UvAt maps it to [0, 1]^2.
    Vector4 area;
};

// Point k of the lower strip: round the right corner, across the floor, round the left one.
SectionPoint LowerPoint(const BodySection& section, int k) {
    const float halfWidth = section.halfWidth;
    const float radius = section.radius;
    const float bottom = section.bottom;
    if (k <= kCornerSegments) {
        // Runs from half a turn to three quarters. At k = 0 this gives z = -halfWidth, y = bottom
        // + radius, exactly where the right flank ends.
        const float angle = 2.0f * kHalfPi + kHalfPi * k / kCornerSegments;
        return {-halfWidth + radius + radius * std::cos(angle),
                bottom + radius + radius * std::sin(angle)};
    }
    // k = 3 belongs to the corner above and k = 7 to the floor. The neighbouring formulas agree at
    // those points, so the outline has no gap.
    if (k <= kCornerSegments + kBottomSegments) {
        const float across = static_cast<float>(k - kCornerSegments) / kBottomSegments;
        return {-halfWidth + radius + (section.width - 2.0f * radius) * across, bottom};
    }
    // Runs from three quarters to a full turn, ending at k = 10 on the left flank's lowest point.
    const float angle =
        3.0f * kHalfPi + kHalfPi * (k - kCornerSegments - kBottomSegments) / kCornerSegments;
    return {halfWidth - radius + radius * std::cos(angle),
            bottom + radius + radius * std::sin(angle)};
}

// Point k of the upper strip: up the left shoulder, across the roof, down the right shoulder.
SectionPoint UpperPoint(const BodySection& section, int k, const Station& station) {
    const float halfWidth = section.halfWidth;
    const float belt = section.belt;
    const float roofEdge = halfWidth - station.inset;
    if (k <= kShoulderSegments) {
        // A quarter of an ellipse, inset wide and roof - belt high. It leaves the beltline
        // upright, in line with the flank, and arrives level with the roof at k = 5.
        const float angle = kHalfPi * k / kShoulderSegments;
        return {halfWidth - station.inset * (1.0f - std::cos(angle)),
                belt + (station.roof - belt) * std::sin(angle)};
    }
    if (k <= kShoulderSegments + kRoofSegments) {
        const float across = static_cast<float>(k - kShoulderSegments) / kRoofSegments;
        return {roofEdge - 2.0f * roofEdge * across, station.roof};
    }
    // The left shoulder's arc mirrored in z and run backwards: a quarter turn at k = 11 down to 0
    // at k = 16, which is the right flank's top point again.
    const float angle =
        kHalfPi *
        (1.0f - static_cast<float>(k - kShoulderSegments - kRoofSegments) / kShoulderSegments);
    return {-(halfWidth - station.inset * (1.0f - std::cos(angle))),
            belt + (station.roof - belt) * std::sin(angle)};
}

// Point k of the strip at the station, going round the section.
SectionPoint PointAt(const BodySection& section, Strip strip, int k, const Station& station) {
    // Distance covered along the flat of the flank after k rows. The right flank takes it off the
    // beltline and the left one adds it to the bottom, which keeps both going the same way round
    // the section.
    const float flankRise =
        (section.belt - section.flankBottom) * static_cast<float>(k) / kFlankRows;
    switch (strip) {
        case Strip::RightFlank:
            return {-section.halfWidth, section.belt - flankRise};
        case Strip::LeftFlank:
            return {section.halfWidth, section.flankBottom + flankRise};
        case Strip::Lower:
            return LowerPoint(section, k);
        case Strip::Upper:
            return UpperPoint(section, k, station);
    }
    return {0.0f, 0.0f};
}

Vector2 UvAt(const BodySection& section, Strip strip, int k, const Station& station,
             SectionPoint point) {
    const Vector4 area = section.area;
    // 0 at the sticker area's lower edge and 1 at its upper one, and outside that range beyond
    // them. With the default shape the flank's bottom at 0.252 gets about -0.095.
    const float v = (point.y - area.y) / (area.w - area.y);
    switch (strip) {
        case Strip::RightFlank:
            return Vector2{(station.x - area.x) / (area.z - area.x), v};
        case Strip::LeftFlank:
            // Runs against x, so u rises from left to right for a viewer facing this flank too.
            return Vector2{(area.z - station.x) / (area.z - area.x), v};
        case Strip::Lower:
            // Equal steps per segment, not per distance, so the texture is stretched unevenly
            // between corner and floor.
            return Vector2{kLowerU + station.fraction, static_cast<float>(k) / Segments(strip)};
        case Strip::Upper:
            return Vector2{kUpperU + station.fraction, static_cast<float>(k) / Segments(strip)};
    }
    return Vector2{};
}

// The four strips along the whole length, the right flank first: a sticker coordinate looked
// up on the body lands there.
void AddSides(Mesh& mesh, const BodySection& section, const std::vector<Station>& along) {
    for (Strip strip : {Strip::RightFlank, Strip::LeftFlank, Strip::Lower, Strip::Upper}) {
        const int segments = Segments(strip);
        // The strips are appended one after another, so each one's indices start at the vertex
        // count reached so far.
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (const Station& station : along) {
            for (int k = 0; k <= segments; ++k) {
                const SectionPoint point = PointAt(section, strip, k, station);
                mesh.vertices.push_back({station.x, point.y, point.z});
                mesh.uv.push_back(UvAt(section, strip, k, station, point));
            }
        }
        const auto row = static_cast<uint32_t>(segments + 1);
        for (std::size_t i = 0; i + 1 < along.size(); ++i) {
            for (int k = 0; k < segments; ++k) {
                // a and a + 1 are neighbours on one station, b and b + 1 the same two on the next
                // station forward. The first cell of the right flank, with 7 points to a row,
                // gives the triangles 0, 7, 8 and 0, 8, 1. Since the strips all run the same way
                // round, this one order makes (b - a) x (c - a) point outwards on each of them.
                const uint32_t a =
                    first + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(k);
                const uint32_t b = a + row;
                mesh.triangles.insert(mesh.triangles.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
    }
}

// One end, flat, fanned from the middle of its section.
void AddEnd(Mesh& mesh, const BodySection& section, const Station& station, bool front) {
    std::vector<SectionPoint> ring;
    for (Strip strip : kRoundTheSection) {
        // Stops before the strip's last point, which is the next strip's first; taking both would
        // put a triangle without area in the fan.
        for (int k = 0; k < Segments(strip); ++k)
            ring.push_back(PointAt(section, strip, k, station));
    }
    SectionPoint middle{0.0f, 0.0f};
    for (const SectionPoint& point : ring) {
        // The mean of the outline's points, not the centre of its area, so the closely spaced
        // points of the corners and shoulders pull it towards them.
        middle.z += point.z / static_cast<float>(ring.size());
        middle.y += point.y / static_cast<float>(ring.size());
    }
    const Vector3 normal = front ? Vector3::right : Vector3::left;
    const float capU = front ? kFrontCapU : kRearCapU;
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    // The middle goes in first, so ring point j ends up at index centre + 1 + j. These vertices
    // are the end's own, which keeps the edge to the sides sharp.
    for (std::size_t j = 0; j <= ring.size(); ++j) {
        const SectionPoint point = j == 0 ? middle : ring[j - 1];
        mesh.vertices.push_back({station.x, point.y, point.z});
        mesh.normals.push_back(normal);
        // z / width lies between -0.5 and 0.5, so the half shifts u into the band from capU to
        // capU + 1.
        mesh.uv.push_back({capU + 0.5f + point.z / section.width, point.y / section.height});
    }
    const auto count = static_cast<uint32_t>(ring.size());
    for (uint32_t j = 0; j < count; ++j) {
        const uint32_t here = centre + 1 + j;
        // The remainder leads the last point back to the first and closes the fan.
        const uint32_t next = centre + 1 + (j + 1) % count;
        // The outline turns the same way at both ends while they face opposite ways, so the front
        // swaps two corners to face +X.
        if (front) {
            mesh.triangles.insert(mesh.triangles.end(), {centre, next, here});
        } else {
            mesh.triangles.insert(mesh.triangles.end(), {centre, here, next});
        }
    }
}

}  // namespace

float CarBodyShape::CornerRadius() const {
    // The cap on the width leaves at least half of it for the flat floor between the two corners.
    // The default shape gets min(0.084, 0.45) = 0.084.
    return std::min(0.06f * height, 0.25f * width);
}

float CarBodyShape::FlankBottom() const {
    return clearance * height + CornerRadius();
}

float CarBodyShape::Belt() const {
    return beltline * height;
}

float CarBodyShape::RoofHeight(float lengthFraction) const {
    // Needs at least one point in the profile. Fractions before the first point or past the last
    // take the height of that point.
    if (lengthFraction <= profile.front().x) return profile.front().y * height;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const Vector2 from = profile[i - 1], to = profile[i];
        if (lengthFraction <= to.x) {
            // The earlier tests have put lengthFraction beyond from.x, so the divisor is above
            // zero. In the default profile 0.12 lies halfway between 0.08 and 0.16, giving 0.815
            // of the height, or 1.141.
            const float t = (lengthFraction - from.x) / (to.x - from.x);
            return (from.y + (to.y - from.y) * t) * height;
        }
    }
    return profile.back().y * height;
}

Vector4 CarBodyShape::StickerArea() const {
    // All zeros stands for "not authored", so such a rectangle cannot be asked for explicitly. The
    // default shape then gets x from -1.26 to 1.26 and y from about 0.293 to 0.729.
    if (stickerArea != Vector4{}) return stickerArea;
    const float margin = 0.08f * (Belt() - FlankBottom());
    return {-0.3f * length, FlankBottom() + margin, 0.3f * length, Belt() - margin};
}

std::string CarBodyShape::Problem() const {
    // The size is tested first because front() and back() need a point to look at. The first
    // complaint found is the one returned.
    if (profile.size() < 2 || profile.front().x != 0.0f || profile.back().x != 1.0f) {
        return "profile: needs points from the rear (0) to the front (1)";
    }
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const std::string at = "profile[" + std::to_string(i) + "]: ";
        // Written as a negated comparison so that a NaN is turned down as well.
        if (i > 0 && !(profile[i].x > profile[i - 1].x)) {
            return at + "must lie further forward than the point before it";
        }
        // Also puts the beltline below 1, which keeps Body's division by height - belt above zero.
        if (!(profile[i].y > beltline && profile[i].y <= 1.0f)) {
            return at + "the roof must lie above the beltline (" + Number(beltline) +
                   ") and at most at the full height (1)";
        }
    }
    if (!(FlankBottom() < Belt())) {
        return "beltline: must lie above the clearance and the rounded lower corners (" +
               Number(FlankBottom() / height) + " of the height)";
    }
    // The default area is derived from the flank itself and lies within it once the test above has
    // passed, so only an authored one is checked further.
    if (stickerArea == Vector4{}) return "";
    const Vector4 area = stickerArea;
    if (!(area.x < area.z && area.y < area.w)) {
        return "stickerArea: needs xMin below xMax and yMin below yMax";
    }
    if (area.x < -0.5f * length || area.z > 0.5f * length || area.y < FlankBottom() ||
        area.w > Belt()) {
        return "stickerArea: must lie on the flat of the flank, x " +
               Span(-0.5f * length, 0.5f * length) + " and y " + Span(FlankBottom(), Belt());
    }
    return "";
}

Mesh CarBodyShape::Body(std::string name) const {
    Mesh mesh(std::move(name));
    BodySection section;
    section.width = width;
    section.height = height;
    section.halfWidth = 0.5f * width;
    section.belt = Belt();
    section.flankBottom = FlankBottom();
    section.bottom = clearance * height;
    section.radius = CornerRadius();
    section.area = StickerArea();
    std::vector<Station> along;
    // Runs up to and including stations, so there is one section more than the count and the first
    // and last lie exactly at the rear and front ends. A count of 0 would divide by zero.
    for (int i = 0; i <= stations; ++i) {
        Station station;
        station.fraction = static_cast<float>(i) / static_cast<float>(stations);
        station.x = length * (station.fraction - 0.5f);
        station.roof = RoofHeight(station.fraction);
        // Grows with the roof's height above the beltline. In the default shape a roof at the full
        // 1.4 leans in by 0.225, while the rear's 0.868 leans in by only 0.035.
        station.inset = tumblehome * section.halfWidth * (station.roof - section.belt) /
                        (height - section.belt);
        along.push_back(station);
    }
    AddSides(mesh, section, along);
    // Has to come after the sides, whose triangles it reads, and before the ends: it would
    // overwrite their flat normals, and AddEnd appends its own to a list that must already match
    // the vertices.
    SmoothNormals(mesh, 0.5f * height);
    AddEnd(mesh, section, along.front(), false);
    AddEnd(mesh, section, along.back(), true);
    return mesh;
}

// columns and rows must be at least 1, as the texture coordinates are divided by them.
Mesh CarBodyShape::Flank(Side side, float offset, int columns, int rows, std::string name) const {
    Mesh mesh(std::move(name));
    const Vector4 area = StickerArea();
    const bool right = side == Side::Right;
    // The sign follows the side, so a positive offset moves the grid away from the body on both.
    const float z = (right ? -1.0f : 1.0f) * (0.5f * width + offset);
    const Vector3 normal = right ? Vector3::back : Vector3::forward;
    for (int j = 0; j <= rows; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rows);
        for (int i = 0; i <= columns; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(columns);
            // u = 0 is the rear edge of the area on the right flank and the front edge on the
            // left, matching UvAt.
            const float x = right ? area.x + (area.z - area.x) * u : area.z - (area.z - area.x) * u;
            mesh.vertices.push_back({x, area.y + (area.w - area.y) * v, z});
            mesh.normals.push_back(normal);
            mesh.uv.push_back({u, v});
        }
    }
    // Wound so that (b - a) x (c - a) points out of the flank.
    const auto row = static_cast<uint32_t>(columns + 1);
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const uint32_t a = static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
            // d is the grid point directly above a. One index order serves both sides: on the left
            // x runs the other way, which turns the triangles to face +Z.
            const uint32_t d = a + row;
            mesh.triangles.insert(mesh.triangles.end(), {a, d + 1, a + 1, a, d, d + 1});
        }
    }
    return mesh;
}

}  // namespace tarnwick
