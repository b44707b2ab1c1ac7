// Sanitizer builds only: how the sanitizers behave in every program of the build, so a test, a bench or
// a run by hand checks the same way without any environment set.
// dlclose does nothing, so no library is unloaded before the leak check at exit. Mesa loads its driver
// and that driver's libraries with dlopen and unloads them when the display closes; a leak inside a
// module that is gone has no module or function name left to match the suppressions below against, so
// the driver's own leaks would be reported as if they were ours.
extern "C" int dlclose(void*) { return 0; }

// intercept_tls_get_addr=0: the runtime's guess at where a dynamically loaded library's thread-local
// block begins reads the 16 bytes before it as a header this C library no longer writes. When the block
// happens to sit 16 bytes into a page, the leak check scans from a garbage address and its tracer dies
// with signal 11 at exit. The blocks are ordinary heap allocations reachable from the thread, so the leak
// check still sees what they point to.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// Leaks inside system libraries the programs load (D-Bus through SDL, Mesa's GL driver and its LLVM),
// not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n";
}
