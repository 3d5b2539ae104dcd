# Show texts on the default lab and a sample lab: the output kept in memory,
# and as baseline the same text written to a scratch file and read back.
quillor_add_bench(show_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/show_bench.cpp
  LIBS kestrun_show kestrun_labdata kestrun_interpreter)
