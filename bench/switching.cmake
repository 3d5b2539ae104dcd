# The spanning-tree computation and its shows on a generated lab of 20 switches.
quillor_add_bench(switching_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/switching_bench.cpp
  LIBS kestrun_show kestrun_config kestrun_labdata kestrun_interpreter)
