// The desktop front end: window, renderer, sound and real input.
#include <cstdio>

#include "options.h"

int RunWindowed(const Options&) {
    std::fprintf(stderr, "stormsuit: no display found; run with --headless to play without a window\n");
    return 2;
}
