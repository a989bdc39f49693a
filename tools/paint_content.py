"""The paint shop's colours and stickers: their pictures and the entries that use them."""

import pictures

MASKS = {"Mask Camo": pictures.mask_camo, "Mask Tiger": pictures.mask_tiger,
         "Mask Dots": pictures.mask_dots}
PREMIUM = {"Premium Carbon": pictures.premium_carbon, "Premium Marble": pictures.premium_marble,
           "Premium Glitter": pictures.premium_glitter}

# Fields by name; entries already in colors.json keep whatever else they have.
CAR_COLORS = [
    ("Crimson", {}), ("Ocean", {}), ("Lime", {}), ("Sunset", {}), ("Midnight", {}),
    ("Aurora", {}),
    ("Camo", {"price": 600, "hue": 90, "saturaion": 0.45, "value": 0.55, "useSprayMask": True,
              "sprayMask": "@textures/Mask Camo", "maskTiling": [3, 3], "maskSaturation": 0.5,
              "maskHue": 40, "sprayMaskSpeed": [0, 0], "SprayColor": [0.35, 0.45, 0.25, 1]}),
    ("Carbon", {"price": 1200, "hue": 220, "saturaion": 0.1, "value": 0.3,
                "usePremiumTexture": True, "premiumTexture": "@textures/Premium Carbon",
                "premiumTextureTiling": [6, 6], "premiumTextureOffsetSpeed": [0, 0],
                "premiumTextureNoiseStrength": 0.25, "premiumTextureNoiseScale": 40,
                "premiumTextureNoiseSpeed": [0.05, 0.02], "SprayColor": [0.2, 0.2, 0.22, 1]}),
    ("Rainbow", {"price": 1500, "hue": 0, "saturaion": 0.85, "value": 0.95, "useHueLerp": True,
                 "hueLerpRange": [0, 360], "hueLerpSpeed": 1.0,
                 "SprayColor": [1.0, 0.4, 0.6, 1]}),
    ("Tiger", {"price": 900, "hue": 30, "saturaion": 0.95, "value": 1.0, "useSprayMask": True,
               "sprayMask": "@textures/Mask Tiger", "maskTiling": [2, 2], "maskSaturation": 0.2,
               "maskHue": 20, "sprayMaskSpeed": [0.02, 0], "useMaskHueLerp": True,
               "SprayColor": [1.0, 0.55, 0.05, 1]}),
    ("Candy", {"price": 700, "hue": 320, "saturaion": 0.75, "value": 1.0, "useGradient": True,
               "invertPosition": True, "SprayColor": [1.0, 0.4, 0.8, 1]}),
    ("Racing Green", {"price": 350, "hue": 150, "saturaion": 0.8, "value": 0.45,
                      "SprayColor": [0.05, 0.4, 0.2, 1]}),
]

STICKER_COLORS = [
    ("Snow", {}), ("Coal", {}),
    ("Gold", {}),
    ("Violet", {}),
    ("Neon Pink", {"price": 300, "useSolidColor": True, "solidColor": [1.0, 0.1, 0.6, 1],
                   "SprayColor": [1.0, 0.1, 0.6, 1]}),
    ("Electric", {"price": 550, "hue": 195, "saturaion": 0.9, "value": 1.0, "useSprayMask": True,
                  "sprayMask": "@textures/Mask Dots", "maskTiling": [4, 4], "maskSaturation": 1,
                  "maskHue": 280, "sprayMaskSpeed": [0, 0.05],
                  "SprayColor": [0.1, 0.8, 1.0, 1]}),
    ("Marble", {"price": 800, "hue": 40, "saturaion": 0.05, "value": 0.95,
                "usePremiumTexture": True, "premiumTexture": "@textures/Premium Marble",
                "premiumTextureTiling": [1, 1], "premiumTextureOffsetSpeed": [0.01, 0],
                "premiumTextureNoiseStrength": 0.15, "premiumTextureNoiseScale": 10,
                "premiumTextureNoiseSpeed": [0, 0], "SprayColor": [0.92, 0.9, 0.86, 1]}),
    ("Glitter", {"price": 1000, "hue": 300, "saturaion": 0.4, "value": 1.0,
                 "usePremiumTexture": True, "premiumTexture": "@textures/Premium Glitter",
                 "premiumTextureTiling": [3, 3], "premiumTextureOffsetSpeed": [0, 0],
                 "premiumTextureNoiseStrength": 0.4, "premiumTextureNoiseScale": 25,
                 "premiumTextureNoiseSpeed": [0.1, 0.1], "SprayColor": [1.0, 0.7, 1.0, 1]}),
    ("Blaze", {"price": 450, "hue": 10, "saturaion": 0.95, "value": 1.0, "useGradient": True,
               "useHueLerp": True, "hueLerpRange": [0, 50], "hueLerpSpeed": 0.8,
               "SprayColor": [1.0, 0.35, 0.05, 1]}),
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
