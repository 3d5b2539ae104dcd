# Test assembly: a 60-question test drawn from a bank of 10,000 questions.
quillor_add_bench(startup_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp
  LIBS exam_startup)
