# cmake -DSRC=a -DDST=b -P CopyIfMissing.cmake: copies SRC to DST only when DST does not exist.
# DST is a database: a journal, log or shared-memory file left beside it
# ("-journal", "-wal", "-shm") belongs to the file that was removed, and the
# database would replay it into the new copy, so they go before it is made.
if(NOT EXISTS "${DST}")
  file(REMOVE "${DST}-journal" "${DST}-wal" "${DST}-shm")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
