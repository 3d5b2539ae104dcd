# Grading a 60-question test, and saving and reopening its result.
quillor_add_bench(grading_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/grading.cpp ${CMAKE_SOURCE_DIR}/exam/grading/tests/BankFixture.cpp
  LIBS exam_grading)
