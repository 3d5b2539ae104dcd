# Side windows: opening the router-simulation window with its lab in the real
# simulator control, and checking a console transcript against the expected commands.
if(TARGET kestrun AND TARGET exam_sidewindows)
  quillor_add_bench(sidewindows_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sidewindows_bench.cpp
    LIBS exam_all)
  add_dependencies(sidewindows_bench kestrun)
endif()
