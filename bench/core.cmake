stormsuit_bench(bench_core SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_core.cpp LIBS eng_scene)
