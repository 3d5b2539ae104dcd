# Exam window: showing the largest sample question of each interactive kind,
# and moving Next through the sample questions of each kind.
quillor_add_bench(interactivekinds_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/interactivekinds_bench.cpp
  LIBS exam_examwindow)
