#pragma once
// The turn of a camera that rolls, yaws and pitches, multiplied onto the current matrix.

// Roll degrees about Z, then yaw about Y, then pitch about X. A scene undoes the turn for a picture that
// faces the viewer by passing the three angles negated.
void TurnRollYawPitch(float roll, float yaw, float pitch);
