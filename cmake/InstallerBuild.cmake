# Builds the installer of a build description. One installer per description:
# the shipped one from build/product.toml, test variants from other files.

set(MV_SOURCE_ROOT ${CMAKE_CURRENT_SOURCE_DIR})

# Lean code: no exceptions, no RTTI, no unwind tables, unused sections dropped.
set(MV_LEAN_COMPILE_OPTIONS
    -Os -Wall -Wextra -fno-exceptions -fno-rtti -fno-asynchronous-unwind-tables
    -ffunction-sections -fdata-sections)
set(MV_WIN32_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601 WINVER=0x0601)
set(MV_STATIC_LINK_OPTIONS -static -static-libgcc -static-libstdc++ -Wl,--gc-sections)

set(MV_ENGINE_SOURCES
    engine/command_lists.cpp
    engine/command_rules.cpp
    engine/default_folder.cpp
    engine/event_reports.cpp
    engine/extract_resource.cpp
    engine/folder_chain.cpp
    engine/folder_rules.cpp
    engine/folder_tree.cpp
    engine/helper_rules.cpp
    engine/icon_animation.cpp
    engine/install_log.cpp
    engine/install_worker.cpp
    engine/launch_product.cpp
    engine/list_entry_path.cpp
    engine/payload_extraction.cpp
    engine/previous_install.cpp
    engine/registration.cpp
    engine/platform_files.cpp
    engine/platform_shell.cpp
    engine/platform_system.cpp
    engine/platform_text.cpp
    engine/run_and_wait.cpp
    engine/sales_id_file.cpp
    engine/shortcuts.cpp
    engine/stale_files.cpp
    engine/start_rules.cpp
    engine/startup.cpp
    engine/uninstall_data.cpp
    engine/uninstall_data_layout.cpp)
list(TRANSFORM MV_ENGINE_SOURCES PREPEND ${MV_SOURCE_ROOT}/)
set(MV_ENGINE_LIBRARIES shlwapi shell32 advapi32 ole32 uuid netapi32)

# The product's programs; the payload and the reporter are taken from here.
set(MV_PROGRAM_DIR ${CMAKE_BINARY_DIR}/programs)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${MV_PROGRAM_DIR})
add_subdirectory(${MV_SOURCE_ROOT}/build/programs ${CMAKE_BINARY_DIR}/build-programs)
unset(CMAKE_RUNTIME_OUTPUT_DIRECTORY)
set(MV_PROGRAM_TARGETS ${MV_PAYLOAD_PROGRAM_TARGETS})

include(${MV_SOURCE_ROOT}/cmake/SkinLibrary.cmake)

# mv_build_data(<prefix> <description>): generates the manifest source and the
# resource script into gen/<prefix>, and defines <prefix>_engine, the engine
# library compiled against that build's manifest layout.
function(mv_build_data prefix description)
    set(out ${CMAKE_BINARY_DIR}/gen/${prefix})
    set(generator ${MV_SOURCE_ROOT}/tools/gen_build_data.py)
    # A description that names a collector carries a reporter built for it.
    execute_process(COMMAND ${Python3_EXECUTABLE} ${generator} ${description} --print reporter.collector_url
                    --out-dir ${out} --program-dir ${MV_PROGRAM_DIR} --resource-dir . --reporter .
                    OUTPUT_VARIABLE collector OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    set(reporter_target MVReporter)
    if(collector)
        set(reporter_target MVReporter_${prefix})
        mv_reporter(${reporter_target} "${collector}")
        set_target_properties(${reporter_target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${out})
        set(reporter ${out}/${reporter_target}.exe)
    else()
        set(reporter ${MV_PROGRAM_DIR}/MVReporter.exe)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${description})
    file(GLOB descriptions ${MV_SOURCE_ROOT}/build/*.toml ${MV_SOURCE_ROOT}/build/variants/*.toml
         ${MV_SOURCE_ROOT}/tests/fixtures/*.toml ${MV_SOURCE_ROOT}/build/skin/catalogue.toml)
    # The resource script names the skin images; windres reports no dependencies.
    file(GLOB skin_images CONFIGURE_DEPENDS ${MV_SOURCE_ROOT}/build/skin/images/*)
    add_custom_command(
        OUTPUT ${out}/manifest_layout.h ${out}/manifest_data.cpp ${out}/resources.rc ${out}/build_data.txt
        COMMAND Python3::Interpreter ${generator} ${description} --out-dir ${out}
                --program-dir ${MV_PROGRAM_DIR} --resource-dir ${MV_SOURCE_ROOT}/build/resources
                --reporter ${reporter}
        DEPENDS ${generator} ${descriptions} ${reporter_target}
        COMMENT "Generating build data of ${prefix}"
        VERBATIM)
    add_custom_target(${prefix}_build_data DEPENDS ${out}/resources.rc ${out}/manifest_data.cpp)
    add_library(${prefix}_engine STATIC ${MV_ENGINE_SOURCES} ${out}/manifest_data.cpp)
    target_include_directories(${prefix}_engine PUBLIC ${MV_SOURCE_ROOT}/engine ${out})
    target_compile_options(${prefix}_engine PRIVATE ${MV_LEAN_COMPILE_OPTIONS})
    target_compile_definitions(${prefix}_engine PUBLIC ${MV_WIN32_DEFINITIONS})
    target_link_libraries(${prefix}_engine PUBLIC ${MV_ENGINE_LIBRARIES})
    # The resource script names the built programs; rebuild it when one changes.
    set(programs "")
    foreach(program ${MV_PROGRAM_TARGETS})
        get_target_property(type ${program} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            list(APPEND programs ${MV_PROGRAM_DIR}/${program}.dll)
        else()
            list(APPEND programs ${MV_PROGRAM_DIR}/${program}.exe)
        endif()
    endforeach()
    set_source_files_properties(${out}/resources.rc PROPERTIES
        OBJECT_DEPENDS "${out}/build_data.txt;${reporter};${programs};${skin_images}")
endfunction()

# mv_add_installer(<target> <description> <output-name>)
function(mv_add_installer target description output_name)
    mv_build_data(${target} ${description})
    set(out ${CMAKE_BINARY_DIR}/gen/${target})
    add_executable(${target} WIN32 ${MV_SOURCE_ROOT}/engine/main.cpp ${out}/resources.rc
                   ${MV_SOURCE_ROOT}/build/resources/dialogs.rc)
    add_dependencies(${target} ${MV_PROGRAM_TARGETS} ${target}_build_data)
    target_compile_options(${target} PRIVATE ${MV_LEAN_COMPILE_OPTIONS})
    target_link_options(${target} PRIVATE ${MV_STATIC_LINK_OPTIONS} -municode -s)
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${target}_engine,mv_skin>")
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output_name}
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()

mv_add_installer(MVInstall ${MV_SOURCE_ROOT}/build/product.toml MVInstall)

# Test variants of the build description, never shipped.
file(GLOB MV_VARIANTS ${MV_SOURCE_ROOT}/build/variants/*.toml)
foreach(variant ${MV_VARIANTS})
    get_filename_component(name ${variant} NAME_WE)
    mv_add_installer(MVInstall_${name} ${variant} MVInstall_${name})
    set_target_properties(MVInstall_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/variants)
endforeach()
