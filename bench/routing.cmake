# The routing texts and the routed path: "show ip route" on an OSPF lab of
# three routers and areas, ping along a generated chain of OSPF routers.
quillor_add_bench(routing_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/routing_bench.cpp
  LIBS kestrun_show kestrun_pathengine kestrun_labdata kestrun_interpreter)
