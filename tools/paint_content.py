"""The paint shop's colours and stickers: their pictures and the entries that use them."""

import pictures

MASKS = {"Mask Camo": pictures.mask_camo, "Mask Tiger": pictures.mask_tiger,
         "Mask Dots": pictures.mask_dots}
PREMIUM = {"Premium Carbon": pictures.premium_carbon, "Premium Marble": pictures.premium_marble,
           "Premium Glitter": pictures.premium_glitter}

def paint(price, hue, saturation, value, spray, **more):
    """A colour by hue, saturation and value, with the spray's own colour and any more fields."""
    return {"price": price, "hue": hue, "saturaion": saturation, "value": value, **more,
            "SprayColor": spray}


def mask(picture, tiling, saturation, hue, speed):
    return {"useSprayMask": True, "sprayMask": "@textures/" + picture, "maskTiling": tiling,
            "maskSaturation": saturation, "maskHue": hue, "sprayMaskSpeed": speed}


def premium(picture, tiling, offset_speed, strength, scale, noise_speed):
    return {"usePremiumTexture": True, "premiumTexture": "@textures/" + picture,
            "premiumTextureTiling": tiling, "premiumTextureOffsetSpeed": offset_speed,
            "premiumTextureNoiseStrength": strength, "premiumTextureNoiseScale": scale,
            "premiumTextureNoiseSpeed": noise_speed}


def hue_cycle(low, high, speed):
    return {"useHueLerp": True, "hueLerpRange": [low, high], "hueLerpSpeed": speed}


# Fields by name; entries already in colors.json are left as they are (others add to them).
CAR_COLORS = [
    ("Crimson", {}), ("Ocean", {}), ("Lime", {}), ("Sunset", {}), ("Midnight", {}),
    ("Aurora", {}),
    ("Camo", paint(600, 90, 0.45, 0.55, [0.35, 0.45, 0.25, 1],
                   **mask("Mask Camo", [3, 3], 0.5, 40, [0, 0]))),
    ("Carbon", paint(1200, 220, 0.1, 0.3, [0.2, 0.2, 0.22, 1],
                     **premium("Premium Carbon", [6, 6], [0, 0], 0.25, 40, [0.05, 0.02]))),
    ("Rainbow", paint(1500, 0, 0.85, 0.95, [1.0, 0.4, 0.6, 1], **hue_cycle(0, 360, 1.0))),
    ("Tiger", paint(900, 30, 0.95, 1.0, [1.0, 0.55, 0.05, 1],
                    **mask("Mask Tiger", [2, 2], 0.2, 20, [0.02, 0]), useMaskHueLerp=True)),
    ("Candy", paint(700, 320, 0.75, 1.0, [1.0, 0.4, 0.8, 1], useGradient=True,
                    invertPosition=True)),
    ("Racing Green", paint(350, 150, 0.8, 0.45, [0.05, 0.4, 0.2, 1])),
]

STICKER_COLORS = [
    ("Snow", {}), ("Coal", {}), ("Gold", {}), ("Violet", {}),
    ("Neon Pink", {"price": 300, "useSolidColor": True, "solidColor": [1.0, 0.1, 0.6, 1],
                   "SprayColor": [1.0, 0.1, 0.6, 1]}),
    ("Electric", paint(550, 195, 0.9, 1.0, [0.1, 0.8, 1.0, 1],
                       **mask("Mask Dots", [4, 4], 1, 280, [0, 0.05]))),
    ("Marble", paint(800, 40, 0.05, 0.95, [0.92, 0.9, 0.86, 1],
                     **premium("Premium Marble", [1, 1], [0.01, 0], 0.15, 10, [0, 0]))),
    ("Glitter", paint(1000, 300, 0.4, 1.0, [1.0, 0.7, 1.0, 1],
                      **premium("Premium Glitter", [3, 3], [0, 0], 0.4, 25, [0.1, 0.1]))),
    ("Blaze", paint(450, 10, 0.95, 1.0, [1.0, 0.35, 0.05, 1], useGradient=True,
                    **hue_cycle(0, 50, 0.8))),
]

STICKER_PRICES = {"Flame": 0, "Stripes": 200, "Star": 500, "Bolt": 350, "Heart": 650,
                  "Wave": 800}
STICKER_CAMERA = [0, 2.6, -18]


def sticker_entry(name):
    fields = {"_UISprite": f"@sprites/{name} Fill", "_spriteFill": f"@sprites/{name} Fill",
              "_spriteSilhoutte": f"@sprites/{name} Film",
              "_spriteEmission": f"@sprites/{name} Glow",
              "_spriteToGetOutline": f"@sprites/{name} Outline"}
    new = {"price": STICKER_PRICES[name], "stickerCameraZoomPos": STICKER_CAMERA, "yOffset": 0.0}
    return fields, new


def outline(name):
    return pictures.to_uv(pictures.densify(pictures.STICKERS[name]()))
