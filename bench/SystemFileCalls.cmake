# The program's own definitions of the C library's file calls (SystemFileCalls.cpp), which count
# what the benchmarks judge: a program that counts exports them, so that Qt's, zlib's and SQLite's
# calls reach them too, and builds what they ask of the system (SystemQueries.cpp) beside them.
set(TAVIK_SYSTEM_FILE_CALLS fsync fdatasync rename renameat renameat2 stat stat64 lstat lstat64
  fstatat fstatat64 statx access faccessat open open64 openat openat64 __open_2 __open64_2
  __openat_2 __openat64_2 read pread pread64 __read_chk __pread_chk __pread64_chk write pwrite
  pwrite64 sendfile sendfile64 copy_file_range)
list(TRANSFORM TAVIK_SYSTEM_FILE_CALLS PREPEND "LINKER:--export-dynamic-symbol="
  OUTPUT_VARIABLE TAVIK_SYSTEM_FILE_CALLS_EXPORTED)

function(tavik_count_system_file_calls target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/bench/SystemFileCalls.cpp
    ${CMAKE_SOURCE_DIR}/bench/SystemQueries.cpp)
  # Its definitions stand alone: the C library's declarations of the same functions must not meet
  # them in one unit.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/bench/SystemFileCalls.cpp
    TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
  target_link_options(${target} PRIVATE ${TAVIK_SYSTEM_FILE_CALLS_EXPORTED})
endfunction()
