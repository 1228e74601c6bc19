# Tests that run the 64-bit build under wine64. MV_WIN64_DIR is the 64-bit
# build tree; without it only the native tests exist.
set(MV_WIN64_DIR "" CACHE PATH "64-bit mingw build tree whose binaries the Wine tests run")
if(NOT MV_WIN64_DIR)
    return()
endif()

set(MV_WINE_TEMPLATE ${CMAKE_BINARY_DIR}/wine/template)
set(MV_TOOLS ${CMAKE_CURRENT_SOURCE_DIR}/tools)

# One template prefix per test run; every case works in a copy of it.
add_test(NAME wine_prefix_template COMMAND ${MV_TOOLS}/wine-prefix.sh create ${MV_WINE_TEMPLATE})
set_tests_properties(wine_prefix_template PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 300)

# mv_add_wine_test(<name> <command...>): runs with the template ready;
# MV_WINE_TEMPLATE, MV_WIN64_DIR and MV_SOURCE_DIR are in its environment.
function(mv_add_wine_test name)
    add_test(NAME ${name} COMMAND ${ARGN})
    set_tests_properties(${name} PROPERTIES
        FIXTURES_REQUIRED wine_prefix
        TIMEOUT 900
        ENVIRONMENT "MV_WINE_TEMPLATE=${MV_WINE_TEMPLATE};MV_WIN64_DIR=${MV_WIN64_DIR};MV_SOURCE_DIR=${CMAKE_CURRENT_SOURCE_DIR}")
endfunction()

# The engine's file primitives, install log and worker, and the skin's images
# and controls, cross-built with GoogleTest. Controls need windows, and Wine
# needs a display for those.
mv_add_wine_test(wine_engine_tests xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp"
    ${MV_TOOLS}/run-in-prefix.sh ${MV_WINE_TEMPLATE} ${MV_WIN64_DIR}/tests/wine_engine_tests.exe)

file(GLOB MV_E2E_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e/test_*.py)
foreach(script ${MV_E2E_TESTS})
    get_filename_component(name ${script} NAME_WE)
    mv_add_wine_test(e2e_${name} ${Python3_EXECUTABLE} -m unittest -v ${name})
    set_tests_properties(e2e_${name} PROPERTIES WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests/e2e)
endforeach()
