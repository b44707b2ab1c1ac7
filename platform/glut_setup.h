#pragma once

// freeglut refuses to draw its solid shapes before glutInit; the program calls this once its window and
// context exist (no GLUT window is ever made). Later calls do nothing.
void InitGlutOnce();
