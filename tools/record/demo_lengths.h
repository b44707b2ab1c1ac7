#pragma once
// How long each scene lasts in the demo, in ms of video recorded with `frameMs` a frame: its time line's
// length on its music, except LOGO, which counts frames and pauses after each.
double DemoSceneVideoMs(int scene, double frameMs);
