# Windows-side tests: helper programs the end-to-end tests drive.
add_subdirectory(${MV_SOURCE_ROOT}/tests/programs ${CMAKE_BINARY_DIR}/tests-programs)

# The engine's file primitives, install log and worker, run under wine64
# (tests/wine), against the small fixture build of tests/fixtures. The Wine
# runs are 64-bit only, so the 32-bit tree stays free of tests.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # GoogleTest from the system's sources, built with this toolchain. Its
    # pthread support means nothing on mingw; Win32 threads serve instead.
    set(gtest_disable_pthreads ON CACHE BOOL "GoogleTest uses Win32 threads here")
    set(INSTALL_GTEST OFF CACHE BOOL "GoogleTest is only built for the tests")
    add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

    mv_build_data(wine_fixture ${MV_SOURCE_ROOT}/tests/fixtures/engine_fixture.toml)
    file(GLOB MV_WINE_TEST_SOURCES CONFIGURE_DEPENDS ${MV_SOURCE_ROOT}/tests/wine/*.cpp)
    # The fixture's payload lives in the test program's own resources, where
    # the engine looks for it.
    add_executable(wine_engine_tests ${MV_WINE_TEST_SOURCES} ${CMAKE_BINARY_DIR}/gen/wine_fixture/resources.rc)
    add_dependencies(wine_engine_tests wine_fixture_build_data ${MV_PROGRAM_TARGETS})
    target_compile_options(wine_engine_tests PRIVATE -Wall -Wextra)
    target_link_options(wine_engine_tests PRIVATE -static -static-libgcc -static-libstdc++)
    target_link_libraries(wine_engine_tests PRIVATE "$<LINK_GROUP:RESCAN,mv_skin,wine_fixture_engine>" gtest_main)
    set_target_properties(wine_engine_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

    # The skin's dialogs and controls in real windows, for the tests that
    # drive them with real input under a display. The fixture build supplies
    # the images, the reporter (the quit button reports) and the templates.
    add_executable(skin_probe WIN32 ${MV_SOURCE_ROOT}/tests/skin_probe/skin_probe.cpp
                   ${CMAKE_BINARY_DIR}/gen/wine_fixture/resources.rc ${MV_SOURCE_ROOT}/build/resources/dialogs.rc)
    add_dependencies(skin_probe wine_fixture_build_data ${MV_PROGRAM_TARGETS})
    target_compile_options(skin_probe PRIVATE -Wall -Wextra -municode)
    target_link_options(skin_probe PRIVATE -municode -static -static-libgcc -static-libstdc++)
    target_link_libraries(skin_probe PRIVATE "$<LINK_GROUP:RESCAN,mv_skin,wine_fixture_engine>")
    set_target_properties(skin_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
endif()
