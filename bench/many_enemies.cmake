stormsuit_bench(bench_many_enemies SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_many_enemies.cpp LIBS stormsuit_app)
