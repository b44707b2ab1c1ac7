#pragma once
// The window's events, reduced to what the main loop acts on.

struct ProgramEvent {
  enum class Kind {
    Ending,  // close request, key down, mouse button down, focus lost in full screen: ends the run
    Resize,  // the window's client area changed size
    Other,   // anything else: ignored
  };
  Kind kind = Kind::Other;
  int code = 0;               // Ending: the exit code (a key's virtual-key number, a button's flag, 0)
  int width = 0, height = 0;  // Resize
};

// Takes one event from the queue without waiting; false when the queue is empty.
bool PollProgramEvent(ProgramEvent* event);

// The Windows virtual-key number of an SDL key code, 0 where none exists.
int VirtualKeyCode(int sdlKeycode);
// The button flag a click reports: left 1, right 2, middle 0x10, the side buttons 0x20 and 0x40.
int MouseButtonFlag(int sdlButton);
