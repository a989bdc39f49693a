/*
 * Holds the GLSL text of the renderer's programs and assembles it into complete sources. Each
 * program pairs a vertex stage with a fragment stage whose inputs must match the vertex outputs by
 * name and type. The mesh vertex stage serves five fragment stages, four of which begin with a
 * common block that declares the inputs, the output and the lighting function. Uniform names and
 * attribute locations are a contract with the C++ code that sets uniforms and lays out vertex
 * streams, so a change on one side needs the same change on the other.
 */
#include "platform/gl/GlShaderSources.h"

namespace tarnwick {

namespace {

// GLSL accepts only blanks and comments before #version, so this goes in front of the joined
// pieces, and its newline ends the directive. The pieces themselves must not carry a version.
constexpr const char* kVersion = "#version 330 core\n";

// Locations 0, 1 and 2 take the 3, 3 and 2 floats of the scene drawer's stream. The view-space
// position gives lighting its direction to the viewer, since the camera sits at the origin there.
// The object-space position is passed on untransformed so that a paint sweep stays fixed to the
// body as it moves. Interpolation changes a normal's length, so Shade normalizes it again.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vViewPosition;
out vec3 vObjectPosition;
void main() {
    vec4 position = uModelView * vec4(aPosition, 1.0);
    vViewPosition = position.xyz;
    vObjectPosition = aPosition;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uProjection * position;
}
)";

// What every mesh fragment program starts with: one light from above, to the right and
// in front of the viewer, so whatever the camera looks at is lit the same way.
constexpr const char* kMeshFragmentCommon = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vViewPosition;
in vec3 vObjectPosition;
out vec4 fragColor;
uniform int uLit;
uniform vec4 uTint;
uniform float uTime;
vec3 Shade(vec3 albedo, float gloss) {
    if (uLit == 0) return albedo;
    vec3 toViewer = normalize(-vViewPosition);
    vec3 normal = normalize(vNormal);
    // Lit on the side that faces the viewer, whatever the winding.
    if (dot(normal, toViewer) < 0.0) normal = -normal;
    vec3 light = normalize(vec3(0.35, 0.8, 0.5));
    float diffuse = max(dot(normal, light), 0.0);
    float specular = pow(max(dot(normal, normalize(light + toViewer)), 0.0), 40.0) * gloss;
    return albedo * (0.4 + 0.6 * diffuse) + vec3(specular);
}
)";

// Emission is added after shading, so it glows even on the unlit side, while the tint scales
// everything, alpha included. For example, with albedo 0.5, diffuse 0.5 and no highlight, Shade
// gives 0.5 × (0.4 + 0.3) = 0.35, and an emission of 0.1 raises it to 0.45 before the tint.
constexpr const char* kLitFragment = R"(
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform vec4 uEmission;
void main() {
    vec4 base = uBaseColor * texture(uBaseMap, vUv);
    fragColor = vec4(Shade(base.rgb, 0.25) + uEmission.rgb, base.a) * uTint;
}
)";

// Shade is not called, so uLit has no effect here. The result is a plain product, so a white map
// leaves just the base colour times the tint.
constexpr const char* kUnlitFragment = R"(
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
void main() {
    fragColor = uBaseColor * texture(uBaseMap, vUv) * uTint;
}
)";

// The paint: three colour slots (index 0 to 2 for slots 1 to 3). Along the sweep slot 3
// shows first, then 2, then 1, each as far as its spray position has
// carried it (uCover, a fraction of the sweep); where no slot has reached, the base shows
// (a sticker fill shows nothing there). A surface that is not swept shows its highest slot
// that holds a colour all over. A body's sweep runs along its length, from its front (+x, the
// mesh's largest x, uSweepSpan.x) to its back (uSweepSpan.y), whatever its texture layout: a
// model's texture holds the sticker areas and every other surface in places of their own. A
// sticker fill's sweep runs along its picture's x.
constexpr const char* kPaintFragment = R"(
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform int uSweep;
uniform int uShapeFromBase;
uniform vec2 uSweepSpan;
uniform float uOffsetY;
uniform int uActive[3];
uniform float uCover[3];
uniform float uHue[3];
uniform float uSaturation[3];
uniform float uValue[3];
uniform int uHueLerp[3];
uniform vec2 uHueRange[3];
uniform float uHueSpeed[3];
uniform int uInvert[3];
uniform int uGradient[3];
uniform int uSolid[3];
uniform vec4 uSolidColor[3];
uniform int uMask[3];
uniform vec2 uMaskTiling[3];
uniform float uMaskSaturation[3];
uniform float uMaskHue[3];
uniform vec2 uMaskSpeed[3];
uniform int uMaskHueLerp[3];
uniform int uPremium[3];
uniform vec2 uPremiumTiling[3];
uniform vec2 uPremiumSpeed[3];
uniform float uNoiseStrength[3];
uniform float uNoiseScale[3];
uniform vec2 uNoiseSpeed[3];
uniform sampler2D uMaskMap0;
uniform sampler2D uMaskMap1;
uniform sampler2D uMaskMap2;
uniform sampler2D uPremiumMap0;
uniform sampler2D uPremiumMap1;
uniform sampler2D uPremiumMap2;

const float kTurn = 6.2831853;

vec3 Hsv(float hueDegrees, float saturation, float value) {
    float h = fract(hueDegrees / 360.0) * 6.0;
    vec3 pure = clamp(abs(mod(h + vec3(0.0, 4.0, 2.0), 6.0) - 3.0) - 1.0, 0.0, 1.0);
    return clamp(value, 0.0, 1.0) * mix(vec3(1.0), pure, clamp(saturation, 0.0, 1.0));
}

float Hash(vec2 p) {
    return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453);
}

float Noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 s = f * f * (3.0 - 2.0 * f);
    float bottom = mix(Hash(cell), Hash(cell + vec2(1.0, 0.0)), s.x);
    float top = mix(Hash(cell + vec2(0.0, 1.0)), Hash(cell + vec2(1.0, 1.0)), s.x);
    return mix(bottom, top, s.y);
}

// Patterns are sampled at their full size: the slot changes from pixel to pixel at the
// sweep's edge, where derivatives would mean nothing.
vec4 MaskAt(int k, vec2 uv) {
    if (k == 0) return textureLod(uMaskMap0, uv, 0.0);
    if (k == 1) return textureLod(uMaskMap1, uv, 0.0);
    return textureLod(uMaskMap2, uv, 0.0);
}

vec4 PremiumAt(int k, vec2 uv) {
    if (k == 0) return textureLod(uPremiumMap0, uv, 0.0);
    if (k == 1) return textureLod(uPremiumMap1, uv, 0.0);
    return textureLod(uPremiumMap2, uv, 0.0);
}

// A slot swept to the end covers it all, the very back (along 1) included.
int SlotAt(float along) {
    for (int k = 2; k >= 0; --k) {
        if (uActive[k] == 1 && (uSweep == 0 || along < uCover[k] || uCover[k] >= 1.0)) return k;
    }
    return -1;
}

vec3 SlotColor(int k, float along, vec2 uv) {
    // Hue cycling swings between the two ends of its range; the gradient runs along the
    // sweep, the other way round with the position inverted.
    float hue = uHue[k];
    if (uHueLerp[k] == 1) {
        float swing = 0.5 - 0.5 * cos(uTime * uHueSpeed[k] * kTurn);
        hue = mix(uHueRange[k].x, uHueRange[k].y, swing);
    }
    float position = uInvert[k] == 1 ? 1.0 - along : along;
    float shade = 1.0;
    if (uGradient[k] == 1) {
        hue -= 50.0 * position;
        shade = 1.0 - 0.45 * position;
    }
    vec3 rgb = uSolid[k] == 1 ? uSolidColor[k].rgb : Hsv(hue, uSaturation[k], uValue[k]);
    rgb *= shade;
    if (uMask[k] == 1) {
        vec4 pattern = MaskAt(k, uv * uMaskTiling[k] + uMaskSpeed[k] * uTime);
        float maskHue = uMaskHue[k];
        if (uMaskHueLerp[k] == 1) maskHue += 60.0 * sin(uTime * 0.5 * kTurn);
        float weight = dot(pattern.rgb, vec3(0.299, 0.587, 0.114)) * pattern.a;
        rgb = mix(rgb, Hsv(maskHue, uMaskSaturation[k], uValue[k]) * shade, weight);
    }
    if (uPremium[k] == 1) {
        float noise = Noise(uv * uNoiseScale[k] + uNoiseSpeed[k] * uTime);
        vec2 at = uv * uPremiumTiling[k] + uPremiumSpeed[k] * uTime +
                  vec2(noise - 0.5) * uNoiseStrength[k];
        rgb *= PremiumAt(k, at).rgb * (1.0 + uNoiseStrength[k] * (noise - 0.5));
    }
    return rgb;
}

float Along() {
    float length = uSweepSpan.x - uSweepSpan.y;
    if (uShapeFromBase == 1 || length <= 0.0) return clamp(vUv.x, 0.0, 1.0);
    return clamp((uSweepSpan.x - vObjectPosition.x) / length, 0.0, 1.0);
}

void main() {
    float along = Along();
    int k = SlotAt(along);
    vec4 color;
    if (uShapeFromBase == 1) {
        // A sticker fill: the shape of its picture, shown only where paint has reached.
        if (k < 0) discard;
        float shape = texture(uBaseMap, vec2(vUv.x, vUv.y + uOffsetY)).a * uBaseColor.a;
        color = vec4(SlotColor(k, along, vUv), shape);
    } else {
        vec4 base = uBaseColor * texture(uBaseMap, vUv);
        color = k < 0 ? base : vec4(SlotColor(k, along, vUv), base.a);
    }
    fragColor = vec4(Shade(color.rgb, 0.6), color.a) * uTint;
}
)";

// A sticker's silhouette (its film): the picture moved up by the offset, its glow switched on
// by the emission flag, faded by the transparency.
constexpr const char* kSilhouetteFragment = R"(
uniform vec4 uBaseColor;
uniform sampler2D uBaseMap;
uniform sampler2D uEmissionMap;
uniform float uEmissionAct;
uniform float uAlpha;
uniform float uOffsetY;
void main() {
    vec2 uv = vec2(vUv.x, vUv.y + uOffsetY);
    vec4 base = uBaseColor * texture(uBaseMap, uv);
    float pulse = 0.75 + 0.25 * sin(uTime * 6.0);
    vec3 glow = texture(uEmissionMap, uv).rgb * uEmissionAct * pulse;
    fragColor = vec4(base.rgb + glow, base.a * uAlpha) * uTint;
}
)";

// It declares its own fragColor and is joined without the common block, which would declare it a
// second time. It reads no texture, tint or light, so it shows the same opaque magenta whatever a
// material holds.
constexpr const char* kStandInFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0, 0.0, 1.0, 1.0);
}
)";

// One camera-facing square per particle, drawn as a soft round dot.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 center = uView * vec4(aCenterSize.xyz, 1.0);
    center.xy += aCorner * aCenterSize.w;
    vCorner = aCorner * 2.0;
    vColor = aColor;
    gl_Position = uProjection * center;
}
)";

// The vertex stage doubles the corner, so corners at ±0.5 arrive as ±1. Alpha is full up to a
// radius of 0.45, half at 0.725 and gone at 1, which cuts off the square's corners at about 1.41.
// Discarding there also keeps invisible pixels from writing depth. The colour is not multiplied by
// alpha, so blending has to do that.
constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float alpha = vColor.a * (1.0 - smoothstep(0.45, 1.0, length(vCorner)));
    if (alpha <= 0.0) discard;
    fragColor = vec4(vColor.rgb, alpha);
}
)";

// The interface, in screen pixels from the bottom-left corner.
constexpr const char* kInterfaceVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aFraction;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vFraction;
out vec4 vColor;
void main() {
    vUv = aUv;
    vFraction = aFraction;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pictures with their fill (the same test as the hit test's), and text from the glyphs'
// distance fields.
constexpr const char* kInterfaceFragment = R"(
in vec2 vUv;
in vec2 vFraction;
in vec4 vColor;
out vec4 fragColor;
uniform int uText;
uniform sampler2D uTexture;
uniform int uFillMethod;
uniform int uFillOrigin;
uniform int uFillClockwise;
uniform float uFillAmount;

const float kTurn = 6.2831853;

bool Covers(vec2 f) {
    if (uFillAmount >= 1.0) return true;
    if (uFillAmount <= 0.0) return false;
    if (uFillMethod == 0) return uFillOrigin == 1 ? f.x >= 1.0 - uFillAmount : f.x <= uFillAmount;
    if (uFillMethod == 1) return uFillOrigin == 1 ? f.y >= 1.0 - uFillAmount : f.y <= uFillAmount;
    vec2 from = f - vec2(0.5);
    if (from == vec2(0.0)) return true;
    float angle = atan(from.y, from.x);
    float start = uFillOrigin == 1 ? 0.0
                : uFillOrigin == 2 ? 0.25 * kTurn
                : uFillOrigin == 3 ? 0.5 * kTurn
                                   : -0.25 * kTurn;
    float swept = mod(uFillClockwise == 1 ? start - angle : angle - start, kTurn);
    return swept <= uFillAmount * kTurn;
}

void main() {
    if (uText == 1) {
        float distance = texture(uTexture, vUv).r;
        float edge = max(fwidth(distance) * 0.75, 1.0 / 255.0);
        float alpha = vColor.a * smoothstep(0.5 - edge, 0.5 + edge, distance);
        if (alpha <= 0.0) discard;
        fragColor = vec4(vColor.rgb, alpha);
        return;
    }
    if (!Covers(vFraction)) discard;
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Starting from a std::string makes each + append text. No separators are needed because each GLSL
// piece begins and ends with a newline.
std::string Join(const char* a, const char* b = "", const char* c = "") {
    return std::string(kVersion) + a + b + c;
}

}  // namespace

// Returns a new set by value, so a caller can replace one program's text without changing what the
// next call gives. A field left unset here would reach the compiler as empty text.
GlShaderSources GlShaderSources::Standard() {
    GlShaderSources sources;
    sources.meshVertex = Join(kMeshVertex);
    // The common block comes first because GLSL needs Shade and the inputs declared before main
    // uses them.
    sources.litFragment = Join(kMeshFragmentCommon, kLitFragment);
    sources.unlitFragment = Join(kMeshFragmentCommon, kUnlitFragment);
    // For example, a span of (2, -2) puts a point at x = 1 at (2 - 1) / 4 = 0.25 along. With all
    // slots active, sweeping, and uCover at {1.0, 0.5, 0.2}, index 2 fails since 0.25 is not below
    // 0.2, and index 1 wins since 0.25 < 0.5. With its gradient on and not inverted, a hue of 200
    // becomes 187.5 and the shade 1 - 0.45 × 0.25 = 0.8875. At the very back only index 0 matches,
    // through its cover of 1.0.
    sources.paintFragment = Join(kMeshFragmentCommon, kPaintFragment);
    // The glow swings between 0.5 and 1 times its map and is added to colour only, so the
    // picture's alpha still bounds it. A picture alpha of 0.8 with uAlpha 0.5 gives 0.4 before the
    // tint.
    sources.silhouetteFragment = Join(kMeshFragmentCommon, kSilhouetteFragment);
    sources.standInFragment = Join(kStandInFragment);
    // The corner offset is added after the view transform, which keeps the square parallel to the
    // screen. A size of 2 moves corner (0.5, 0.5) by 1 on both axes.
    sources.particleVertex = Join(kParticleVertex);
    sources.particleFragment = Join(kParticleFragment);
    // On an 800 by 600 screen, pixel (400, 300) maps to clip (0, 0) and (800, 600) to (1, 1).
    sources.interfaceVertex = Join(kInterfaceVertex);
    // For text, 0.5 is the glyph's outline, and the minimum edge of 1/255 keeps smoothstep's two
    // limits apart where the distance is flat. For a radial fill from origin 2, clockwise, with
    // amount 0.25, fraction (0.75, 0.75) lies an eighth of a turn from the start and is drawn,
    // while (0.5, 0) lies half a turn away and is discarded.
    sources.interfaceFragment = Join(kInterfaceFragment);
    return sources;
}

}  // namespace tarnwick
