# Simulator data model: InitializeControl on the default lab, and loading each sample lab.
if(TARGET kestrun_labdata)
  quillor_add_bench(control_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_bench.cpp
    LIBS kestrun_labdata)
endif()
