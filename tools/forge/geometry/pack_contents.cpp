/*
 * Returns the fixed file lists of the two data packs: the start-up pack with 21 names and the
 * loading pack with 147, matching the header's counts. Each list is built once in a function-local
 * static and handed out by const reference, so every caller shares the same vector and nothing is
 * copied. The loading list takes the two note names from data_notes.h instead of spelling them
 * out, so renaming a note in one place also renames it here.
 */
#include "tools/forge/geometry/pack_contents.h"

#include "tools/forge/geometry/data_notes.h"

namespace forge_geometry {

const std::vector<std::string>& StartupPackEntries() {
  // A C++11 function-local static is initialised on the first call, and that first call is
  // thread-safe; later calls return the same object.
  static const std::vector<std::string> entries = {
      "loading.bmp", "btn.bmp", "loadings.bmp", "logocol.jpg", "init.xm",
      "sc1.jpg", "sc2.jpg", "sc3.jpg", "sc4.jpg", "sc5.jpg", "sc6.jpg",
      "sc7.jpg", "sc8.jpg", "sc9.jpg", "sc10.jpg", "sc11.jpg", "sc12.jpg",
      "font.jpg", "fps.jpg", "slider.jpg", "sliders.jpg",
  };
  return entries;
}

const std::vector<std::string>& LoadingPackEntries() {
  // Alongside the other names this list holds the geometry module's outputs "data", "face.jpg",
  // "face.map" and "ship.jpg". The names run in name order, and the two notes come last: 145
  // literal names plus the two constants make the 147 of kLoadingPackEntryCount.
  static const std::vector<std::string> entries = {
      "another.jpg", "anotherglow.jpg", "art.jpg", "back.jpg", "bang.mp3", "bangrev.mp3",
      "basic2.jpg", "blank.mp3", "bump5.bmp", "circle.jpg", "circleempty.jpg", "circlefill.jpg",
      "cl.jpg", "cl1.jpg", "cl2.jpg", "crash.mp3", "credits.jpg", "creditsneg.jpg",
      "crite.jpg", "data", "design.jpg", "designs.jpg", "dust1.jpg", "dust2.jpg",
      "e.jpg", "endcred.mp3", "env17.jpg", "env26.jpg", "envmap.jpg", "envmap1.jpg",
      "esaflr.jpg", "experience.jpg", "experiences.jpg", "f16.jpg", "f16mask.jpg", "face.jpg",
      "face.map", "fall.mp3", "fallfront1.jpg", "fallleft1.jpg", "fallleftmask.jpg", "fallright.jpg",
      "fallrightmask.jpg", "featuring.jpg", "featurings.jpg", "floodmask.jpg", "floodmask1.jpg", "floor1.jpg",
      "fxblam.mp3", "g1.jpg", "glglow.jpg", "gotta.jpg", "gottaglow.jpg", "iceroom.mp3",
      "ingame.mp3", "intro.mp3", "introducing.jpg", "introducings.jpg", "jet.mp3", "l.jpg",
      "land.jpg", "lasersho.mp3", "lightmask.jpg", "linenoise.jpg", "logotalvora.jpg", "mamor.jpg",
      "metal.jpg", "mfloor1.jpg", "moon.jpg", "moon1.jpg", "moonmask.jpg", "mtop.jpg",
      "noise.jpg", "noise1.jpg", "opengl.jpg", "openglb.jpg", "outro.mp3", "pby.mp3",
      "profile.jpg", "provaz.jpg", "rusty2.jpg", "rusty3.jpg", "rustyzz.bmp", "s.jpg",
      "say.jpg", "sayglow.jpg", "senv36.jpg", "sground.jpg", "sh1.jpg", "ship.jpg",
      "sky17.jpg", "sky27.jpg", "sky7.jpg", "skygs.jpg", "smoke.jpg", "spot.jpg",
      "spread.jpg", "star.jpg", "stars1.jpg", "sun2.jpg", "sweep.mp3", "t.jpg",
      "tail.bmp", "talvora.jpg", "talvora1.jpg", "talvoraglow.jpg", "talvoras.jpg", "technique.jpg",
      "techniques.jpg", "text.jpg", "text1.jpg", "text2.jpg", "th1.mp3", "th2.mp3",
      "to.jpg", "toglow.jpg", "trail.jpg", "trailleft.jpg", "trailright.jpg", "trilogy1.jpg",
      "trpintsp.mp3", "water.jpg", "water1.jpg", "watpt.jpg", "white.jpg", "wholenew.jpg",
      "wholenews.jpg", "woosh.mp3", "woosh1.mp3", "xp1.jpg", "xp1.mp3", "xp10.jpg",
      "xp2.jpg", "xp2.mp3", "xp3.mp3", "xp4.jpg", "xp4.mp3", "xp5.mp3",
      "xp8.jpg", "xp9.jpg", "y.jpg", "yes.jpg", "yesglow.jpg", "you.jpg",
      "youglow.jpg",
      kDataReadmeName, kDataLicenceName,
  };
  return entries;
}

}  // namespace forge_geometry
