// One-time allocations of the display stack (D-Bus through SDL, the Mesa GL
// driver and its LLVM) that live until the process ends; not the renderer's.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n"
           "leak:libSDL2\n";
}
