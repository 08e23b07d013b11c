stormsuit_bench(bench_combat SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_combat.cpp LIBS game)
