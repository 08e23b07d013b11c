stormsuit_bench(bench_drops SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_drops.cpp LIBS game)
