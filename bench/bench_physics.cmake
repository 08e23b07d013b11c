stormsuit_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_physics.cpp LIBS eng_physics)
stormsuit_bench(bench_physics_overhead SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_physics_overhead.cpp LIBS eng_physics PkgConfig::BULLET)
