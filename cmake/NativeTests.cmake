# Native tests: the installer's pure rules compiled for this machine with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the drivers of the
# Windows-side and end-to-end tests that run the 64-bit build under Wine.

find_package(GTest REQUIRED)
include(GoogleTest)

set(MV_SANITIZE -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# Pure rules: engine/*_rules.cpp and skin/*_rules.cpp need no Win32.
file(GLOB MV_PURE_SOURCES CONFIGURE_DEPENDS engine/*_rules.cpp skin/*_rules.cpp)
add_library(mv_rules STATIC ${MV_PURE_SOURCES} engine/uninstall_data_layout.cpp)
target_include_directories(mv_rules PUBLIC engine skin)
target_compile_options(mv_rules PUBLIC ${MV_SANITIZE} -Wall -Wextra)
target_link_options(mv_rules PUBLIC ${MV_SANITIZE})

file(GLOB MV_UNIT_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/unit/*_test.cpp)
add_executable(unit_tests ${MV_UNIT_TESTS})
target_link_libraries(unit_tests PRIVATE mv_rules GTest::gtest_main)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 30)

add_subdirectory(tests/programs)

# The committed skin images against their catalogue, and against a fresh run
# of the script that draws them. Debian's python3 carries Pillow.
add_test(NAME skin_images COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/tests/skin/check_skin_images.py)

include(cmake/WineTestDrivers.cmake)
