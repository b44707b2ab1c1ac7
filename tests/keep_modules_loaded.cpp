// Sanitizer builds only: dlclose does nothing, so no library is unloaded before the leak check at exit.
// Mesa loads its driver and that driver's libraries with dlopen and unloads them when the display closes;
// a leak inside a module that is gone has no module or function name left to match tests/lsan.supp
// against, so the driver's own leaks would be reported as if they were ours.
extern "C" int dlclose(void*) { return 0; }
