stormsuit_bench(bench_motor SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_motor.cpp LIBS eng_motor eng_render)
