# simconsole typing show running-config (and Space through its pages) 40 and
# 400 times: a session ten times as long takes about ten times as long.
if(TARGET simconsole)
  quillor_add_bench(simconsole_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SimconsoleBench.cpp LIBS)
  if(TARGET simconsole_bench)
    add_dependencies(simconsole_bench simconsole)
    target_compile_definitions(simconsole_bench PRIVATE SIMCONSOLE_EXE="$<TARGET_FILE:simconsole>")
  endif()
endif()
