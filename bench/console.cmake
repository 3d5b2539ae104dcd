# One key and one Enter through the console model.
quillor_add_bench(console_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/console_bench.cpp LIBS kestrun_console)
