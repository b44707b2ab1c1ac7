#pragma once
// The overlay's pictures, shared by its drawing files.
#include "render/texture_slot.h"

extern TextureSlot OverlaySliderTexture;        // "data\slider.jpg": the bar
extern TextureSlot OverlaySliderShadowTexture;  // "data\sliders.jpg": the bar's shadow
extern TextureSlot OverlayLabelTexture;         // "data\fps.jpg": the "fps" label
extern TextureSlot OverlayFontTexture;          // "data\font.jpg": the font sheet
