# The browser build (emscripten): the same game libraries as the desktop's, with platform/web for
# the backend, Box2D compiled from Debian's source package (FLUMBITS_BOX2D_SOURCE), and none of
# SDL, libpng, libcurl or pugixml (their emscripten ports download from the internet). Network
# feeds are off there. Built by scripts/web into build/web/: index.html, flumbits.js, flumbits.wasm,
# and with FLUMBITS_WEB_THREADS the same program drawing on several threads (flumbits-threads.*),
# which a page served cross-origin isolated loads instead (shared memory needs that).

set(FLUMBITS_BOX2D_SOURCE "" CACHE PATH "Box2D's source folder (apt-get source box2d; scripts/setup fetches it)")
set(FLUMBITS_WEB_OUTPUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "Where the page's files go")
option(FLUMBITS_WEB_THREADS "Build the page's program that draws on several threads" OFF)
# Threads that draw beside the page's own in that program.
set(FLUMBITS_WEB_DRAW_HELPERS 3)
if(NOT EXISTS "${FLUMBITS_BOX2D_SOURCE}/include/box2d/box2d.h")
  message(FATAL_ERROR "FLUMBITS_BOX2D_SOURCE must name Box2D's source folder (scripts/setup fetches it)")
endif()

# Exceptions: the engine's guard catches what hooks and routines throw. Clang asks for braces
# around std::array initializers that GCC (and the standard) take without.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-missing-braces)
add_link_options(-fexceptions)
# Wasm SIMD: the compiler vectorizes loops with it, and with -msse2 the rasterizer's 128-bit SSE paths
# build on emscripten's SSE headers, which map them onto it (its eight-pixel paths stay on x86).
add_compile_options(-msimd128 -msse2)
add_link_options(-msimd128)
if(FLUMBITS_WEB_THREADS)
  # Every object of a program with shared memory is built for it.
  add_compile_options(-pthread)
  add_link_options(-pthread)
endif()

file(GLOB_RECURSE box2d_sources CONFIGURE_DEPENDS "${FLUMBITS_BOX2D_SOURCE}/src/*.cpp")
add_library(box2d STATIC ${box2d_sources})
target_include_directories(box2d PUBLIC "${FLUMBITS_BOX2D_SOURCE}/include" PRIVATE "${FLUMBITS_BOX2D_SOURCE}/src")
target_compile_options(box2d PRIVATE -w)  # a library of its own, built as its authors build it
add_library(box2d::box2d ALIAS box2d)

# One library per layer, as on the desktop (cmake/FlumbitsLibrary.cmake), with the files that need
# the desktop's libraries replaced by platform/web's.
function(flumbits_web_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;SKIP;ADD" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${dir}/${ex}/")
  endforeach()
  foreach(file IN LISTS ARG_SKIP)
    list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${file}")
  endforeach()
  list(APPEND sources ${ARG_ADD})
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

set(web ${PROJECT_SOURCE_DIR}/platform/web)
flumbits_web_library(flumbits_base platform/base SKIP platform/base/PngFile.cpp ADD ${web}/PngFileOff.cpp)
flumbits_web_library(flumbits_nrbf platform/nrbf DEPS flumbits_base)
flumbits_web_library(flumbits_skeleton platform/skeleton DEPS flumbits_base)
flumbits_web_library(flumbits_platform platform EXCLUDE base nrbf skeleton sdl web
                     SKIP platform/net/NetworkSystem.cpp platform/net/CurlLibrary.cpp platform/net/XmlDocument.cpp
                          platform/net/Browser.cpp
                     ADD ${web}/NetworkOff.cpp ${web}/XmlDocumentOff.cpp ${web}/BrowserPage.cpp
                     DEPS flumbits_base flumbits_nrbf flumbits_skeleton box2d::box2d)
flumbits_web_library(flumbits_toolkit toolkit DEPS flumbits_platform)
flumbits_web_library(flumbits_app app DEPS flumbits_toolkit)
flumbits_web_library(flumbits_shell shell DEPS flumbits_app)
flumbits_web_library(flumbits_inventory inventory DEPS flumbits_shell)
flumbits_web_library(flumbits_lab lab DEPS flumbits_inventory)
flumbits_web_library(flumbits_bath bath DEPS flumbits_inventory)
flumbits_web_library(flumbits_effects effects DEPS flumbits_bath)
flumbits_web_library(flumbits_contentkit content/kit DEPS flumbits_platform)
flumbits_web_library(flumbits_content content EXCLUDE kit
                     DEPS flumbits_contentkit flumbits_effects flumbits_bath flumbits_lab flumbits_inventory
                          flumbits_shell flumbits_app flumbits_toolkit flumbits_platform)
flumbits_web_library(flumbits_webplayer platform/web
                     SKIP platform/web/PngFileOff.cpp platform/web/NetworkOff.cpp platform/web/XmlDocumentOff.cpp
                          platform/web/BrowserPage.cpp
                     DEPS flumbits_platform)

add_executable(flumbits
  game/WebMain.cpp game/CommandLine.cpp game/DeviceLocale.cpp game/Scenes.cpp game/DemoScene.cpp)
file(GLOB driver_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/autoplay/*.cpp"
     "${PROJECT_SOURCE_DIR}/game/monkey/*.cpp")
target_sources(flumbits PRIVATE ${driver_sources})
target_include_directories(flumbits PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(flumbits PRIVATE FLUMBITS_VERSION="${PROJECT_VERSION}")
target_link_libraries(flumbits PRIVATE flumbits_webplayer flumbits_content flumbits_contentkit flumbits_effects flumbits_bath
                      flumbits_lab flumbits_inventory flumbits_shell flumbits_app flumbits_toolkit flumbits_platform
                      flumbits_skeleton flumbits_nrbf flumbits_base box2d)
set_target_properties(flumbits PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${FLUMBITS_WEB_OUTPUT}")
target_link_options(flumbits PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  --pre-js ${web}/page/flumbits-pre.js)
if(FLUMBITS_WEB_THREADS)
  # The drawing threads' workers load beside the program's start rather than before it (the first
  # frame waits for none of them); the page draws on its own thread until they have all loaded,
  # since a thread whose worker has not loaded runs only once the page's thread is idle.
  set_target_properties(flumbits PROPERTIES OUTPUT_NAME flumbits-threads)
  target_link_options(flumbits PRIVATE -sENVIRONMENT=web,worker -sPTHREAD_POOL_SIZE=${FLUMBITS_WEB_DRAW_HELPERS}
                      -sPTHREAD_POOL_DELAY_LOAD=1)
  target_compile_definitions(flumbits_webplayer PRIVATE FLUMBITS_WEB_DRAW_HELPERS=${FLUMBITS_WEB_DRAW_HELPERS})
else()
  set_target_properties(flumbits PROPERTIES OUTPUT_NAME flumbits)
  target_link_options(flumbits PRIVATE -sENVIRONMENT=web)
endif()
set_property(TARGET flumbits APPEND PROPERTY LINK_DEPENDS ${web}/page/flumbits-pre.js)
configure_file(${web}/page/index.html ${FLUMBITS_WEB_OUTPUT}/index.html COPYONLY)
