// The precompiled headers are built with this (empty) file; see
// precompiled_headers.cmake.
