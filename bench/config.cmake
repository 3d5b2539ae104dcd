# A 200-line configuration script typed at the console of the default lab.
quillor_add_bench(config_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/config_bench.cpp
  LIBS kestrun_config kestrun_labdata kestrun_interpreter kestrun_console)
