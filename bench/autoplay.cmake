stormsuit_bench(bench_autoplay SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_autoplay.cpp LIBS stormsuit_app SQLite::SQLite3)
