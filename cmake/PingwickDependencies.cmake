# Finds the libraries through their CMake packages first (as vcpkg provides
# them on Windows) and falls back to pkg-config (as Debian provides some).
find_package(PkgConfig QUIET)

# The Windows cross build has no Windows builds of fmt and nlohmann-json, but
# their headers are portable: it takes Debian's headers, fmt in header-only
# mode, from a folder of the build tree that holds links to those two alone,
# so that no other Linux header is seen by the cross compiler.
if(CMAKE_CROSSCOMPILING AND WIN32)
  set(PINGWICK_HOST_INCLUDE "/usr/include" CACHE PATH "Where the host keeps the fmt and nlohmann headers")
  set(cross_include "${CMAKE_BINARY_DIR}/cross-include")
  file(MAKE_DIRECTORY "${cross_include}")
  foreach(dir fmt nlohmann)
    if(NOT EXISTS "${PINGWICK_HOST_INCLUDE}/${dir}")
      message(FATAL_ERROR "${PINGWICK_HOST_INCLUDE}/${dir} is missing (install libfmt-dev and nlohmann-json3-dev)")
    endif()
    file(CREATE_LINK "${PINGWICK_HOST_INCLUDE}/${dir}" "${cross_include}/${dir}" SYMBOLIC)
  endforeach()
  add_library(fmt::fmt INTERFACE IMPORTED)
  target_include_directories(fmt::fmt SYSTEM INTERFACE "${cross_include}")
  target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${cross_include}")
else()
  find_package(fmt REQUIRED)
endif()

if(NOT PINGWICK_HEADLESS)
  find_package(SDL2 REQUIRED)
  if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 INTERFACE IMPORTED)
    target_include_directories(SDL2::SDL2 INTERFACE ${SDL2_INCLUDE_DIRS})
    target_link_libraries(SDL2::SDL2 INTERFACE ${SDL2_LIBRARIES})
  endif()
  find_package(OpenGL REQUIRED)

  # Hard-edged text uses Dear ImGui's FreeType font builder: vcpkg's
  # imgui[freetype] (linking its freetype target) and the cross build's prefix
  # (tools/build-windows-deps.sh, linking Freetype::Freetype) carry it;
  # Debian's libimgui always has it.
  find_package(imgui CONFIG QUIET)
  if(TARGET imgui::imgui)
    get_target_property(imgui_links imgui::imgui INTERFACE_LINK_LIBRARIES)
    if(NOT "${imgui_links}" MATCHES "(^|[;:])(Freetype::Freetype|freetype)(>|;|$)")
      message(FATAL_ERROR "imgui (${imgui_DIR}) has no FreeType font builder: install imgui[freetype] "
                          "(vcpkg), or rerun tools/build-windows-deps.sh for the cross build")
    endif()
  else()
    pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
    add_library(imgui::imgui INTERFACE IMPORTED)
    # Debian's static libimgui carries the SDL2 and OpenGL3 backends and the
    # FreeType font builder, whose library its pkg-config file leaves out;
    # the OpenGL3 loader opens libGL at run time.
    pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    target_link_libraries(imgui::imgui INTERFACE PkgConfig::IMGUI PkgConfig::FREETYPE SDL2::SDL2 ${CMAKE_DL_LIBS})
  endif()
endif()

find_package(nlohmann_json 3 QUIET)
if(NOT TARGET nlohmann_json::nlohmann_json)
  find_path(NLOHMANN_JSON_INCLUDE nlohmann/json.hpp REQUIRED)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${NLOHMANN_JSON_INCLUDE})
endif()

# stb is header-only; vcpkg's package sets Stb_INCLUDE_DIR.
find_package(Stb QUIET)
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb HINTS ${Stb_INCLUDE_DIR})
if(STB_INCLUDE_DIR AND NOT TARGET stb::stb)
  add_library(stb::stb INTERFACE IMPORTED)
  target_include_directories(stb::stb INTERFACE ${STB_INCLUDE_DIR})
endif()

if(PINGWICK_TESTS)
  find_package(GTest QUIET)
  if(NOT TARGET GTest::gtest_main)
    # The Windows cross build compiles GoogleTest from Debian's sources.
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    # GoogleTest 1.11 and later name their own GTest:: aliases.
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
    endif()
    if(NOT TARGET GTest::gtest_main)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  endif()
endif()

if(PINGWICK_BENCH AND NOT PINGWICK_HEADLESS)
  find_package(benchmark REQUIRED)
endif()

# One library per source folder. Files ending in _gui.cpp need the window
# toolkit (SDL2, Dear ImGui, OpenGL) and go into pingwick_<unit>_gui, which
# headless builds leave out; main.cpp and *_main.cpp are the programs' own.
# RECURSE takes the sources of the folder's sub-folders as well.
function(pingwick_unit unit)
  cmake_parse_arguments(U "RECURSE" "" "DEPS;GUI_DEPS" ${ARGN})
  if(U_RECURSE)
    file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  else()
    file(GLOB all_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  list(FILTER all_sources EXCLUDE REGEX "/([a-z_]+_)?main\\.cpp$")
  set(core ${all_sources})
  list(FILTER core EXCLUDE REGEX "_gui\\.cpp$")
  set(gui ${all_sources})
  list(FILTER gui INCLUDE REGEX "_gui\\.cpp$")

  if(core)
    add_library(pingwick_${unit} STATIC ${core})
    target_link_libraries(pingwick_${unit} PUBLIC pingwick_options ${U_DEPS})
  else()
    add_library(pingwick_${unit} INTERFACE)
    target_link_libraries(pingwick_${unit} INTERFACE pingwick_options ${U_DEPS})
  endif()

  if(NOT PINGWICK_HEADLESS)
    if(gui)
      add_library(pingwick_${unit}_gui STATIC ${gui})
      target_link_libraries(pingwick_${unit}_gui PUBLIC pingwick_${unit} ${U_GUI_DEPS})
    else()
      add_library(pingwick_${unit}_gui INTERFACE)
      target_link_libraries(pingwick_${unit}_gui INTERFACE pingwick_${unit} ${U_GUI_DEPS})
    endif()
  endif()
endfunction()
