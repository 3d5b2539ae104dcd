# Side windows: opening the router-simulation window with its lab in the real
# simulator control, and checking a console transcript against the expected commands.
if(TARGET kestrun AND TARGET exam_sidewindows)
  quillor_add_bench(sidewindows_bench
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/sidewindows_bench.cpp
    LIBS exam_all)
  add_dependencies(sidewindows_bench kestrun)
endif()

# The Simulator window's memory on a real display: the window cycle run on an
# X server (Xvfb, through xvfb-run) on the xcb platform, 120 cycles, reporting
# the heap and resident growth per cycle; a growth beyond the bench's limit
# fails the test.
find_program(XVFB_RUN xvfb-run)
if(TARGET sidewindows_bench AND QUILLOR_TESTS AND XVFB_RUN)
  add_test(NAME sidewindows_display_memory
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24"
            $<TARGET_FILE:sidewindows_bench> -platform xcb --benchmark_filter=OnDisplay)
  set_tests_properties(sidewindows_display_memory PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;QUILLOR_TESTING=1"
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    LABELS bench
    TIMEOUT 300)
endif()
