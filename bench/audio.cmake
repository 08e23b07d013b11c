stormsuit_bench(bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_audio.cpp LIBS eng_audio)
