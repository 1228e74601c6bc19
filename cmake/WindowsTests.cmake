# Windows-side tests: helper programs the end-to-end tests drive.
add_subdirectory(${MV_SOURCE_ROOT}/tests/programs ${CMAKE_BINARY_DIR}/tests-programs)
