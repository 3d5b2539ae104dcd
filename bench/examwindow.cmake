# Exam window: showing a choice question and moving to the next one.
quillor_add_bench(examwindow_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/examwindow_bench.cpp
  LIBS exam_examwindow)
