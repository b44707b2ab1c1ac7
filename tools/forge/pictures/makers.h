#pragma once
// The picture makers, one family per file. Each returns an upright picture of the requested size.
#include <cstdint>
#include <string>

#include "tools/forge/pictures/image.h"

// Palette shared by every family, so the pictures read as one production.
namespace palette {
inline constexpr Rgb kWhite{1, 1, 1};
inline constexpr Rgb kGlow{0.45f, 0.66f, 1.0f};   // cool blue glow around lettering and light
inline constexpr Rgb kCore{0.92f, 0.96f, 1.0f};   // near-white letter cores
inline constexpr Rgb kEmber{1.0f, 0.55f, 0.2f};   // warm accent: fire, torches, sunset
inline constexpr Rgb kSteel{0.42f, 0.45f, 0.5f};  // metals
inline constexpr Rgb kRust{0.45f, 0.2f, 0.08f};
}  // namespace palette

// lettering.cpp: words and their shadows and glows, letters, credits.
enum class WordStyle { Glowing, Shadow, Plain, GlowOnly };
// `fill` is the share of the width the lettering may take, `capShare` the share of the height its capitals
// may take (a shadow drawn on a larger quad than its word uses smaller shares, so the two line up).
Image MakeWord(int w, int h, const std::string& text, WordStyle style, float aspect, float fill = 0.82f,
               float capShare = 0.5f);
Image MakeLetter(int w, int h, char letter);
Image MakeCredits(int w, int h, float aspect, bool shadow);
Image MakeCreditStrip(int w, int h);
Image MakeArtTitle(int w, int h);
Image MakeSoftBar(int w, int h, float aspect);  // darkening companions: a soft white bar
Image MakeEndCard(int w, int h, float aspect, bool productCard);

// overlay.cpp: the benchmark overlay's font sheet and bar.
Image MakeFontSheet(int w, int h);
Image MakeFpsLabel(int w, int h);
Image MakeSlider(int w, int h);
Image MakeSliderShadow(int w, int h);

// branding.cpp: logos, emblem, title cards, loading screen.
Image MakeLogoColour(int w, int h);
Image MakeLogoSheet(int w, int h);
Image MakeEmblem(int w, int h);
Image MakeTitleCard(int w, int h, int sceneNumber);
Image MakeLoadingBand(int w, int h);
Image MakeLoadingShadow(int w, int h);
Image MakeLoadingButton(int w, int h);

// sprites.cpp: additive sprites (black outside their shape).
Image MakeStar(int w, int h);
Image MakeSoftGlow(int w, int h, float width, Rgb colour);
Image MakeSunCore(int w, int h);
Image MakeFlare(int w, int h);
Image MakeDisc(int w, int h, float rim, float fill, Rgb colour);
Image MakeRing(int w, int h, float radius, float thickness, Rgb colour);
Image MakeGlowRing(int w, int h);
Image MakeDust(int w, int h, uint32_t seed);
Image MakeBeam(int w, int h);
Image MakeFire(int w, int h, uint32_t seed, float heat);
Image MakeSmokePuff(int w, int h, uint32_t seed, float brightness);
// The scene subtracts it: white where soot darkens the picture.
Image MakeScorch(int w, int h, uint32_t seed, float darkness);
Image MakeFireRing(int w, int h);
Image MakeStarburst(int w, int h);
Image MakeDroplets(int w, int h);
Image MakeTrail(int w, int h, int which);  // 0 centre (white), 1 left, 2 right
Image MakeSpot(int w, int h);
Image MakeTail(int w, int h);

// materials.cpp: seamless materials and layers.
Image MakeRust(int w, int h, uint32_t seed, float rustiness);
Image MakeMetalPanels(int w, int h);
Image MakeCeiling(int w, int h);
Image MakeTunnelFloor(int w, int h);
Image MakeCorridorFloor(int w, int h);
Image MakeMarble(int w, int h);
Image MakeNoise(int w, int h, uint32_t seed, int cells, float contrast);
Image MakeTechPattern(int w, int h);
Image MakeChrome(int w, int h);
Image MakeLightBlocks(int w, int h);
Image MakeClouds(int w, int h, uint32_t seed, float stretch, float cover);
Image MakeFoam(int w, int h);
Image MakeWater(int w, int h, uint32_t seed);
Image MakeLineNoise(int w, int h);
Image MakeStarField(int w, int h);
Image MakeStormSky(int w, int h);
Image MakeBackdrop(int w, int h);

// skies.cpp: environment maps (sphere-mapped) and skies.
enum class SkyKind { Night, Day, Sunset, Torch, Fire };
Image MakeSphereMap(int w, int h, SkyKind kind);
Image MakeSky(int w, int h, SkyKind kind);

// scenery.cpp: cliffs, falling water, jet, moon, landscape, masks.
Image MakeFallingWater(int w, int h);
Image MakeCliff(int w, int h, bool left, bool mask);
Image MakeJet(int w, int h, bool mask);
Image MakeMoon(int w, int h, uint32_t seed, bool mask);
Image MakeLand(int w, int h);
Image MakeProfile(int w, int h);
Image MakeVignetteMask(int w, int h);
Image MakeBand(int w, int h, bool footBand);

// emboss.cpp: the relief pair.
Image MakeEmblemRelief(int w, int h);
Image MakeEmblemBase(int w, int h);
