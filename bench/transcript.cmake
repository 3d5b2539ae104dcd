# The console in its real text box, driven like a host drives it: the cost of
# a key and of an Enter running show running-config against the length of the
# transcript already in the console.
if(EXISTS ${CMAKE_SOURCE_DIR}/control/library/UserControlSim.cpp AND TARGET kestrun_console)
  quillor_add_bench(transcript_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/TranscriptBench.cpp ${CMAKE_SOURCE_DIR}/control/library/UserControlSim.cpp
            ${CMAKE_SOURCE_DIR}/control/library/LabRestore.cpp
    LIBS kestrun_engine kestrun_console platform_dispatch platform_ui Qt6::Widgets)
  if(TARGET transcript_bench)
    # "Dispatch.h" is the platform's late-bound call layer here, not the interpreter's.
    target_include_directories(transcript_bench BEFORE PRIVATE
      ${CMAKE_SOURCE_DIR}/control/library ${CMAKE_SOURCE_DIR}/platform/dispatch)
    target_compile_definitions(transcript_bench PRIVATE
      KESTRUN_WITH_CONFIG KESTRUN_WITH_INTERPRETER KESTRUN_WITH_SHOW KESTRUN_WITH_CONSOLE KESTRUN_WITH_PATHENGINE)
  endif()
endif()
