#include "tools/validate/moments.h"

const std::vector<SceneMoments>& ValidationMoments() {
  static const std::vector<SceneMoments> moments = {
      // The opening fade, "Introducing", the echoes of "Whole new", "OpenGL" at its brightest, the logo word, the
      // beams, the
      // flash.
      {1, "intro", {1000, 3000, 5000, 12000, 15000, 17000, 18500}, 3000},
      // The white first frame, the sparks fading in, the tilted sheet, the first ripple with the sun, two
      // ripples, all four, the pull-back, the fade to white.
      {2, "waver", {0, 2500, 5750, 9500, 13250, 20000, 22750, 23440}, 2500},
      // The line relief growing, the solid face under the opening title, DESIGN, the five letters, the emblem
      // and TECHNIQUE, the camera backing away, the trails with the end cards sliding in, the logo fading in.
      {3, "facescape", {1280, 4080, 12080, 22080, 32080, 38080, 42680, 46080}, 4080},
      // LOGO counts frames; on the 50 ms step frame F shows at (F - 1) x 50 ms: the logo alone (F = 15), the
      // first blast (30), fire, smoke and shards (120), the eleventh explosion (231), the fade (300, 350).
      {4, "logo", {700, 1450, 5950, 11500, 14950, 17450}, 1450},
      // The opening, the flash at T = 30.4, the dust, the end room, the lamp right (T = 113.1) and left
      // (T = 122.5), the bands opening (T = 132), the fade to white.
      {5, "crypt", {1250, 7600, 10000, 28000, 28275, 30625, 33000, 35375}, 1250},
      // The white fading in, the tunnel with the opening cone, the light pulse, the trails of the first pass
      // building, the ship hanging in the wide view, the second pass, the speed cones in white fog, white.
      {6, "ship", {660, 4125, 8580, 11900, 16830, 24750, 28875, 31185}, 4125},
      // The flash fading, the white pulse, the flare bright, the core with its sparks, the wide field of view,
      // the burst, the fog with the white wash, the grey falling to black.
      {7, "cubeshow", {225, 1950, 7725, 11250, 18975, 27750, 29625, 31500}, 1950},
      // The fade from black, the moon with its glints, the first flash, the day's turning sun flare, the sunset
      // before the jet, the jet crossing with its trails and plume, the closing flash.
      {8, "water", {1000, 6625, 12125, 16315, 22875, 23375, 23625, 26125}, 6625},
      // The veil half gone, the cliffs framing the fall, the push-in with the cliffs sliding apart, the cliffs
      // gone, half black, nearly black.
      {9, "fall", {950, 2375, 9500, 19000, 26600, 28400}, 2375},
      // The fade from black, the first flash, "you" half swept, "gotta" and "say", "yes", the product name,
      // the echoes of "yes", the product name's echo in the fade.
      {10, "lasershow", {500, 1250, 3000, 7500, 12000, 21000, 24875, 26250}, 3000},
      // The flash at its peak, the second shooting star, the setting sun with its flare chain, the first
      // shooting star, the glow pulse with the moon rising, lightning (a 37 ms window), the night, half faded.
      {11, "sky", {1125, 2100, 5625, 8925, 15375, 20650, 38625, 68625}, 2100},
      // The clouds half faded in, the logo approaching, the flash, the copy swinging back, the logo settled
      // with the credit line, the fade to black, nearly black.
      {12, "outro", {1250, 3750, 5125, 7000, 11250, 16250, 20500}, 3750},
  };
  return moments;
}
