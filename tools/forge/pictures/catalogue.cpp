/*
 * Lists every picture the forge writes, each with its name, size, file format, whether it tiles,
 * whether it is stored upside down and the function that draws it. PictureCatalogue builds the
 * list once, on first use. MakePicture draws a picture at its listed size, resizing the drawing if
 * the function returned another size, and flips it when it is stored upside down. EncodePicture
 * turns a drawn picture into BMP bytes or into colour or grey JPEG bytes by its format.
 */
#include "tools/forge/pictures/catalogue.h"

#include <cstdio>

#include "tools/forge/pictures/image_files.h"
#include "tools/forge/pictures/makers.h"

namespace {

using F = PictureFormat;
// Named flags, so each entry below reads as words instead of bare true and false.
constexpr bool kTiles = true, kFlat = false;
// Where the program draws a picture with its first row at the bottom of the screen, the file holds it
// upside down so that it reads the right way round on screen.
constexpr bool kFlipped = true, kUpright = false;

PictureSpec Word(const std::string& name, int w, int h, const std::string& text, WordStyle style, float aspect,
                 bool flipped) {
  // The text is captured by value, so the drawing function stays valid after the arguments are
  // gone; it draws at whatever size it is given.
  return {name, w, h, F::Jpeg, kFlat, flipped, [=](int ww, int hh) { return MakeWord(ww, hh, text, style, aspect); }};
}

// A word's soft shadow, drawn on a quad of its own: laid out so that its letters fall under the word's.
PictureSpec Shadow(const std::string& name, int w, int h, const std::string& text, float wordW, float wordH,
                   float shadowW, float shadowH, bool flipped) {
  // fill is the share of the shadow's width that the letters take, and cap the share of its
  // height; for "introducings", fill = 0.82 × 1.0 / 1.3 ≈ 0.63, cap = 0.5 × 0.2 / 0.4 = 0.25, and
  // the aspect passed is 1.3 / 0.4 = 3.25.
  float fill = 0.82f * wordW / shadowW, cap = 0.5f * wordH / shadowH;
  return {name, w, h, F::Jpeg, kFlat, flipped, [=](int ww, int hh) {
            return MakeWord(ww, hh, text, WordStyle::Shadow, shadowW / shadowH, fill, cap);
          }};
}

// Entries keep the order they are added in; add is shorthand for appending one spec.
std::vector<PictureSpec> Build() {
  std::vector<PictureSpec> c;
  auto add = [&](const char* name, int w, int h, F format, bool tiles, bool flipped,
                 std::function<Image(int, int)> make) {
    c.push_back({name, w, h, format, tiles, flipped, std::move(make)});
  };
  const Rgb white{1, 1, 1};

  // Loading screen and benchmark overlay.
  add("loading.bmp", 512, 128, F::Bmp, kFlat, kUpright, MakeLoadingBand);
  add("loadings.bmp", 512, 256, F::Bmp, kFlat, kUpright, MakeLoadingShadow);
  add("btn.bmp", 64, 64, F::Bmp, kFlat, kUpright, MakeLoadingButton);
  add("logocol.jpg", 1024, 512, F::Jpeg, kFlat, kFlipped, MakeLogoColour);
  add("font.jpg", 512, 256, F::Jpeg, kFlat, kFlipped, MakeFontSheet);
  add("fps.jpg", 256, 32, F::Jpeg, kFlat, kFlipped, MakeFpsLabel);
  add("slider.jpg", 256, 16, F::Jpeg, kTiles, kUpright, MakeSlider);
  add("sliders.jpg", 512, 32, F::Jpeg, kFlat, kUpright, MakeSliderShadow);
  // Title cards sc1.jpg to sc12.jpg; each function captures its own n, which is what
  // MakeTitleCard's 1-to-12 range needs.
  for (int n = 1; n <= 12; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "sc%d.jpg", n);
    add(name, 1024, 512, F::Jpeg, kFlat, kUpright, [n](int w, int h) { return MakeTitleCard(w, h, n); });
  }

  // INTRO: title words (each with the soft shape the scene subtracts before it), grain, dust, beams.
  c.push_back(Word("introducing.jpg", 1024, 256, "introducing", WordStyle::Glowing, 5, kFlipped));
  c.push_back(Shadow("introducings.jpg", 512, 128, "introducing", 1.0f, 0.2f, 1.3f, 0.4f, kFlipped));
  c.push_back(Word("wholenew.jpg", 1024, 256, "a whole new", WordStyle::Glowing, 5.56f, kUpright));
  c.push_back(Shadow("wholenews.jpg", 512, 128, "a whole new", 1.0f, 0.18f, 1.1f, 0.35f, kFlipped));
  c.push_back(Word("experience.jpg", 1024, 256, "experience", WordStyle::Glowing, 5.56f, kFlipped));
  c.push_back(Shadow("experiences.jpg", 512, 128, "experience", 1.0f, 0.18f, 1.2f, 0.35f, kUpright));
  c.push_back(Word("featuring.jpg", 1024, 256, "featuring", WordStyle::Glowing, 5, kUpright));
  c.push_back(Shadow("featurings.jpg", 512, 128, "featuring", 1.0f, 0.2f, 1.3f, 0.4f, kUpright));
  c.push_back(Word("opengl.jpg", 512, 256, "OpenGL", WordStyle::Glowing, 2, kFlipped));
  c.push_back(Shadow("openglb.jpg", 512, 256, "OpenGL", 0.5f, 0.25f, 0.5f, 0.25f, kFlipped));
  c.push_back(Word("talvora.jpg", 1024, 256, "TALVORA", WordStyle::Glowing, 4, kFlipped));
  c.push_back(Shadow("talvoras.jpg", 512, 256, "TALVORA", 1.0f, 0.3f, 1.2f, 0.55f, kFlipped));
  add("back.jpg", 512, 512, F::Jpeg, kFlat, kUpright, MakeBackdrop);
  add("linenoise.jpg", 256, 256, F::Jpeg, kTiles, kUpright, MakeLineNoise);
  add("dust1.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeDust(w, h, 1); });
  add("dust2.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeDust(w, h, 2); });
  add("sh1.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeBeam);

  // WAVER, and glows shared by many scenes.
  add("logotalvora.jpg", 512, 512, F::Jpeg, kFlat, kFlipped, MakeLogoSheet);
  add("white.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [=](int w, int h) { return MakeSoftGlow(w, h, 0.95f, white); });
  add("sun2.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeSunCore);
  add("star.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeStar);

  // FACESCAPE.
  add("glglow.jpg", 1024, 512, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeEndCard(w, h, 1.96f, false); });
  add("talvora1.jpg", 512, 512, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeEndCard(w, h, 1.05f, true); });
  add("art.jpg", 512, 512, F::Jpeg, kFlat, kUpright, MakeArtTitle);
  add("g1.jpg", 512, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSoftBar(w, h, 3); });
  add("trilogy1.jpg", 512, 512, F::Jpeg, kFlat, kFlipped, MakeEmblem);
  // Each lower-case letter names the file and its upper-case form is drawn: 's' - 'a' + 'A' gives
  // 'S'.
  for (const char* letter : {"s", "t", "y", "l", "e"}) {
    char upper = char(letter[0] - 'a' + 'A');
    // The temporary file name lasts until add returns, and add has stored its spec by then.
    add((std::string(letter) + ".jpg").c_str(), 256, 256, F::Jpeg, kFlat, kFlipped,
        [upper](int w, int h) { return MakeLetter(w, h, upper); });
  }
  c.push_back(Word("design.jpg", 512, 256, "DESIGN", WordStyle::Glowing, 2, kFlipped));
  c.push_back(Shadow("designs.jpg", 512, 256, "DESIGN", 0.5f, 0.25f, 0.55f, 0.25f, kFlipped));
  c.push_back(Word("technique.jpg", 1024, 128, "TECHNIQUE", WordStyle::Glowing, 8, kFlipped));
  c.push_back(Shadow("techniques.jpg", 512, 128, "TECHNIQUE", 0.5f, 0.0625f, 0.55f, 0.11f, kFlipped));

  // LOGO: fire, smoke, debris.
  add("envmap1.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeSphereMap(w, h, SkyKind::Fire); });
  add("xp1.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeFire(w, h, 301, 0.9f); });
  add("xp2.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeFire(w, h, 302, 0.75f); });
  add("xp4.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeFire(w, h, 304, 1.1f); });
  add("xp8.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSmokePuff(w, h, 308, 0.6f); });
  add("xp9.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeFireRing);
  add("smoke.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeScorch(w, h, 310, 0.3f); });

  // CRYPT.
  add("esaflr.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeFlare);
  add("rusty3.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeRust(w, h, 403, 0.7f); });
  add("noise1.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeNoise(w, h, 404, 4, 1.2f); });
  // JpegGrey pictures such as this mask are encoded as grey JPEG.
  add("lightmask.jpg", 512, 512, F::JpegGrey, kFlat, kUpright, MakeVignetteMask);
  add("text.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeTechPattern);
  add("spot.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeSpot);
  add("envmap.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeSphereMap(w, h, SkyKind::Torch); });
  add("floor1.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeCorridorFloor);
  add("mamor.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeMarble);
  // Two of the catalogue's BMP pictures, drawn by the emblem base and relief makers.
  add("rustyzz.bmp", 256, 256, F::Bmp, kFlat, kUpright, MakeEmblemBase);
  add("bump5.bmp", 256, 256, F::Bmp, kFlat, kUpright, MakeEmblemRelief);

  // SHIP.
  add("cl.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeClouds(w, h, 501, 1, 0.7f); });
  add("mtop.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeCeiling);
  add("text2.jpg", 256, 256, F::Jpeg, kTiles, kUpright, MakeLightBlocks);
  add("metal.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeMetalPanels);
  add("rusty2.jpg", 512, 512, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeRust(w, h, 502, 0.45f); });
  add("mfloor1.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeTunnelFloor);
  add("sground.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeGlowRing);

  // CUBESHOW flares.
  add("circle.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [=](int w, int h) { return MakeDisc(w, h, 0.8f, 0.35f, white); });
  add("circleempty.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [=](int w, int h) { return MakeRing(w, h, 0.7f, 0.035f, white); });
  add("circlefill.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [=](int w, int h) { return MakeDisc(w, h, 0.15f, 0.9f, white); });

  // WATER: three phases of sea and sky, the moon, the jet and its trails.
  add("senv36.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeSphereMap(w, h, SkyKind::Night); });
  add("sky7.jpg", 1024, 512, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSky(w, h, SkyKind::Night); });
  add("env26.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSphereMap(w, h, SkyKind::Day); });
  add("sky27.jpg", 1024, 512, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSky(w, h, SkyKind::Day); });
  add("env17.jpg", 256, 256, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeSphereMap(w, h, SkyKind::Sunset); });
  add("sky17.jpg", 1024, 512, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeSky(w, h, SkyKind::Sunset); });
  add("basic2.jpg", 128, 128, F::Jpeg, kFlat, kUpright, [=](int w, int h) { return MakeSoftGlow(w, h, 0.8f, white); });
  add("moon1.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeMoon(w, h, 601, false); });
  add("f16.jpg", 256, 256, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeJet(w, h, false); });
  // The mask is drawn by the same maker as the jet, with its mask flag set, so the two match in
  // size and shape.
  add("f16mask.jpg", 256, 256, F::JpegGrey, kFlat, kFlipped, [](int w, int h) { return MakeJet(w, h, true); });
  add("trail.jpg", 256, 256, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeTrail(w, h, 0); });
  add("trailleft.jpg", 256, 256, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeTrail(w, h, 1); });
  add("trailright.jpg", 256, 256, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeTrail(w, h, 2); });
  add("floodmask.jpg", 512, 64, F::JpegGrey, kFlat, kUpright, [](int w, int h) { return MakeBand(w, h, false); });

  // FALL.
  add("fallfront1.jpg", 512, 512, F::Jpeg, kFlat, kFlipped, MakeFallingWater);
  add("water.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeWater(w, h, 701); });
  add("water1.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeWater(w, h, 702); });
  // Each cliff and its mask come from one maker: the first flag picks left or right, the second
  // the mask.
  add("fallleft1.jpg", 256, 512, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeCliff(w, h, true, false); });
  add("fallleftmask.jpg", 256, 512, F::JpegGrey, kFlat, kFlipped,
      [](int w, int h) { return MakeCliff(w, h, true, true); });
  add("fallright.jpg", 512, 512, F::Jpeg, kFlat, kFlipped, [](int w, int h) { return MakeCliff(w, h, false, false); });
  add("fallrightmask.jpg", 512, 512, F::JpegGrey, kFlat, kFlipped,
      [](int w, int h) { return MakeCliff(w, h, false, true); });
  add("floodmask1.jpg", 512, 128, F::JpegGrey, kFlat, kFlipped, [](int w, int h) { return MakeBand(w, h, true); });
  add("cl1.jpg", 256, 256, F::Jpeg, kTiles, kUpright, MakeFoam);
  add("watpt.jpg", 128, 128, F::Jpeg, kFlat, kUpright, MakeDroplets);

  // LASERSHOW: the words are subtracted (white letters), their glows added.
  struct LaserWord {
    const char* name;
    const char* text;
    int w, h;
    float aspect;
  };
  // Six words, each written twice at the same size: once plain and once as only its glow.
  const LaserWord laserWords[] = {{"you", "YOU", 512, 256, 2.67f}, {"gotta", "GOTTA", 512, 128, 4},
                                  {"say", "SAY", 512, 128, 4},     {"yes", "YES", 512, 128, 4},
                                  {"to", "TO", 512, 256, 2.67f},   {"another", "ANOTHER", 1024, 128, 8}};
  for (const LaserWord& lw : laserWords) {
    std::string base = lw.name;
    c.push_back(Word(base + ".jpg", lw.w, lw.h, lw.text, WordStyle::Plain, lw.aspect, kFlipped));
    c.push_back(Word(base + "glow.jpg", lw.w, lw.h, lw.text, WordStyle::GlowOnly, lw.aspect, kFlipped));
  }
  // The product name appears here only as a glow.
  c.push_back(Word("talvoraglow.jpg", 1024, 256, "TALVORA", WordStyle::GlowOnly, 4, kFlipped));
  add("text1.jpg", 256, 256, F::Jpeg, kTiles, kUpright, MakeChrome);
  add("xp10.jpg", 256, 256, F::Jpeg, kFlat, kUpright, MakeStarburst);
  add("cl2.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeClouds(w, h, 801, 1, 0.5f); });

  // SKY.
  add("provaz.jpg", 512, 512, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeClouds(w, h, 901, 3, 0.55f); });
  add("skygs.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeStormSky);
  add("moon.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) { return MakeMoon(w, h, 902, false); });
  add("moonmask.jpg", 256, 256, F::JpegGrey, kFlat, kUpright, [](int w, int h) { return MakeMoon(w, h, 902, true); });
  add("stars1.jpg", 512, 512, F::Jpeg, kTiles, kUpright, MakeStarField);
  add("spread.jpg", 256, 256, F::Jpeg, kFlat, kUpright, [](int w, int h) {
    return MakeSoftGlow(w, h, 1.0f, {0.7f, 0.8f, 1.0f});
  });
  add("noise.jpg", 256, 256, F::Jpeg, kTiles, kUpright, [](int w, int h) { return MakeNoise(w, h, 903, 4, 1.5f); });
  add("profile.jpg", 1024, 64, F::JpegGrey, kFlat, kFlipped, MakeProfile);
  add("land.jpg", 1024, 512, F::Jpeg, kFlat, kFlipped, MakeLand);
  // The credits come as a pair from one maker, the second drawn with its last flag set.
  add("credits.jpg", 512, 2048, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeCredits(w, h, 0.162f, false); });
  add("creditsneg.jpg", 512, 2048, F::Jpeg, kFlat, kUpright,
      [](int w, int h) { return MakeCredits(w, h, 0.162f, true); });
  add("tail.bmp", 64, 256, F::Bmp, kFlat, kUpright, MakeTail);

  // OUTRO.
  add("crite.jpg", 1024, 32, F::Jpeg, kFlat, kUpright, MakeCreditStrip);
  return c;
}

}  // namespace

// A function-local static is built on the first call and kept for the rest of the run, so the
// returned reference stays valid.
const std::vector<PictureSpec>& PictureCatalogue() {
  static const std::vector<PictureSpec> catalogue = Build();
  return catalogue;
}

Image MakePicture(const PictureSpec& spec) {
  Image img = spec.make(spec.width, spec.height);
  // A maker may return another size; the picture is then resized to the listed one, so every file
  // has the size it is listed with.
  if (img.width != spec.width || img.height != spec.height) img = Resize(img, spec.width, spec.height);
  // Flipping comes last, after any resize.
  if (spec.storedFlipped) FlipVertical(img);
  return img;
}

bool EncodePicture(const PictureSpec& spec, const Image& picture, std::vector<uint8_t>& bytes) {
  // BMP encoding has no failure path here; only JPEG encoding can fail, and the grey flag is set
  // for JpegGrey pictures only.
  if (spec.format == PictureFormat::Bmp) {
    bytes = EncodeBmp(picture);
    return true;
  }
  return EncodeJpeg(picture, spec.format == PictureFormat::JpegGrey, bytes);
}
