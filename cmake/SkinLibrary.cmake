# The skin: images, our own small window layer, controls and generic dialogs.
# One library for every installer of the tree; it needs no manifest of its
# own, so the dialogs that report events link against the installer's engine.
file(GLOB MV_SKIN_SOURCES CONFIGURE_DEPENDS ${MV_SOURCE_ROOT}/skin/*.cpp)
add_library(mv_skin STATIC ${MV_SKIN_SOURCES})
target_include_directories(mv_skin PUBLIC ${MV_SOURCE_ROOT}/skin ${MV_SOURCE_ROOT}/engine)
target_compile_options(mv_skin PRIVATE ${MV_LEAN_COMPILE_OPTIONS})
target_compile_definitions(mv_skin PUBLIC ${MV_WIN32_DEFINITIONS})
target_link_libraries(mv_skin PUBLIC gdiplus msimg32 comctl32 gdi32 user32 ole32)
