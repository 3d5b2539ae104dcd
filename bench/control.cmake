# Simulator data model: InitializeControl on the default lab, loading each
# sample lab, and the two together, with the engine parts (command tree, derived tables) attached as
# the library attaches them.
if(TARGET kestrun_labdata)
  quillor_add_bench(control_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/control_bench.cpp
    LIBS kestrun_engine)
  if(TARGET control_bench)
    foreach(_part config interpreter)
      if(TARGET kestrun_${_part})
        string(TOUPPER ${_part} _PART)
        target_compile_definitions(control_bench PRIVATE KESTRUN_WITH_${_PART})
      endif()
    endforeach()
  endif()
endif()
