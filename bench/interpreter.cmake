# One typed line through the command walk and the dispatch over the shipped
# tree: the tree in memory, and as baseline the tree tables queried word by word.
# The lines run their handlers, so the handler families are linked in.
quillor_add_bench(interpreter_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InterpreterBench.cpp
  LIBS kestrun_interpreter kestrun_labdata kestrun_config kestrun_show kestrun_pathengine)
