// Leak checking for this test program. Two system libraries keep memory until
// the process ends and nothing of ours can release it: libdbus (opened by
// SDL_Init, freed only by dbus_shutdown, which SDL never calls) and Mesa's GL
// driver. Their allocations are unwound in full so the suppressions can see
// the library frames. Without sanitizers these hooks are never called.

extern "C" {

const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n";
}

}  // extern "C"
