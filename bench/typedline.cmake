# What a typed line costs against the lab's size and the session's length.
quillor_add_bench(typedline_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/typedline_bench.cpp
  LIBS kestrun_whole_engine kestrun_config kestrun_show kestrun_pathengine kestrun_labdata kestrun_interpreter
       kestrun_console)
