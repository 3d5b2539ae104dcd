# Ping and traceroute over the routing tables: three routers of the default lab
# and generated chains of routers, with the tables loaded once per command
# against queried at every step; pings through the address translation of the
# NAT lab loaded from its file.
quillor_add_bench(pathengine_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/pathengine_bench.cpp
  LIBS kestrun_pathengine kestrun_labdata kestrun_whole_engine)
