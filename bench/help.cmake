# "?" help and Tab completion over the shipped tree: the mode list of the
# largest mode, help and completion at the end of a long line.
quillor_add_bench(help_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HelpBench.cpp
  LIBS kestrun_interpreter kestrun_labdata)
