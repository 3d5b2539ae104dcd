# One grade of a router-simulation answer against the length of the
# candidate's session on a shipped lab.
quillor_add_bench(simgrade_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/simgrade_bench.cpp
  LIBS kestrun_whole_engine kestrun_console)
