stormsuit_bench(bench_tween SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_tween.cpp
  LIBS eng_tween eng_camera eng_spline)
