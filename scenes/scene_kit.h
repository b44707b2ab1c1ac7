#pragma once
// What every scene does the same way: its clock, its first frame, its hand-over to the next scene, its
// music, its projection and the GL state every Init starts from.

// The scene clock's reading in ms before the offset: GlobalTimer in benchmark mode, else the current
// stream's position.
double SceneClockMs();
// SceneClockMs() - SceneClockOffset.
double SceneElapsedMs();

// The first frame of a scene that starts a clock of its own: in benchmark mode GlobalTimer restarts; with
// music the current stream starts playing (its channel becomes the current music channel); with music off
// the silent looping stream starts over, so the position starts at 0. The offset becomes 0.
void StartSceneClock();

// The first frame of a scene that continues the previous scene's stream: in benchmark mode GlobalTimer
// restarts and the offset becomes 0; with music off the silent stream starts over and the offset becomes
// 0; with music on the stream plays on and the offset stays where the previous scene ended.
void ContinueSceneClock();

// The opening of a scene's Draw: on the first frame the scene's clock starts (`startClock`); then a scene
// whose Init has not made it ready (`ready` false: Init has not run, or CRYPT without its relief) clears the
// frame and hands over at once (`handOver`). False when the Draw has nothing more to do.
bool BeginSceneFrame(bool& firstFrame, bool ready, void (*startClock)(), void (*handOver)());

// The end of a scene's time line: SceneState moves on and the offset becomes the clock's reading, so a
// scene that continues this one's stream starts from here.
void EndScene();

// Scene k's Init with music of its own (demo mode, music on): the current stream moves into the scene's
// stream slot and its song, opened to play once, becomes the current stream. Otherwise nothing happens.
void OpenSceneMusic(int k);

// Perspective projection of `fieldOfView` degrees (vertical) at the display's aspect, near plane 0.1; the
// model-view matrix stays as it was and is the current one after. Scenes that widen their view use it.
void SetSceneProjection(double fieldOfView, double zFar);
// SetSceneProjection(45, zFar), then model-view identity: what every scene's Init starts from.
void SetScenePerspective(double zFar);

// What every scene's Init sets first: smooth shading, black clear colour, depth 1, nicest perspective
// correction, 2D texturing on.
void SetCommonSceneState();

// Counts the frames a scene draws before its time reaches `until`, then turns them, once, into the speed
// factor: 1 for `expectedFrames` frames, more for fewer (a slow machine's steps are bigger).
struct FrameRateCalibration {
  float until = 20.0f;
  float expectedFrames = 800.0f;
  int calibFrames = 0;
  bool pending = true;
  void Step(float T, float& speedFactor);
};
