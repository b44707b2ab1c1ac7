#pragma once
// The ship model as a display list, compiled once while loading (LoadLateResources) and kept until exit.
#include <cstdint>

// The list SHIP calls to draw its ship; 0 until BuildShipList has run.
extern uint32_t ShipList;

// Compiles the ship mesh (scenes/ship/ship_mesh.h) into a new display list, one triangle batch with a normal
// for every corner, and returns its name. Needs a current GL context.
uint32_t BuildShipList();
