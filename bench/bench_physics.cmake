stormsuit_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_physics.cpp LIBS eng_physics)
