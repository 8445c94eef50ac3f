# The browser build (emscripten): the libraries the desktop build finds as Debian packages come from
# the cache scripts/web fills (Bullet, SDL2, libpng, zlib) or from Debian's header-only packages, and
# emscripten's own system libraries stand in for OpenGL (WebGL 2) and OpenAL.
set(PELMORA_WEB_DEPS "" CACHE PATH "Bullet, SDL2, libpng and zlib built for the browser (scripts/web builds them)")
foreach(_lib SDL2 BulletDynamics png z)
  if(NOT EXISTS "${PELMORA_WEB_DEPS}/lib/lib${_lib}.a")
    message(FATAL_ERROR "PELMORA_WEB_DEPS has no browser build of lib${_lib}; build with scripts/web")
  endif()
endforeach()

# What the browser's older C++ library lacks of C++20, ahead of its own headers.
include_directories(BEFORE "${PROJECT_SOURCE_DIR}/web/compat")

# Only the named Debian headers, never the rest of /usr/include (the host's C library would shadow
# emscripten's).
set(_hostInclude "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${_hostInclude}")
foreach(_entry nlohmann CLI stb tiny_gltf.h)
  if(NOT EXISTS "/usr/include/${_entry}")
    message(FATAL_ERROR "/usr/include/${_entry} is missing; scripts/web installs the packages that hold it")
  endif()
  file(CREATE_LINK "/usr/include/${_entry}" "${_hostInclude}/${_entry}" SYMBOLIC)
endforeach()

add_library(web_host_headers INTERFACE)
target_include_directories(web_host_headers SYSTEM INTERFACE "${_hostInclude}" "${_hostInclude}/stb")

# Debian's stb and glTF parser ship their code as libraries for the host; here it is compiled in.
add_library(web_third_party STATIC "${PROJECT_SOURCE_DIR}/web/lib/ThirdParty.cpp")
target_link_libraries(web_third_party PUBLIC web_host_headers)
target_compile_options(web_third_party PRIVATE -w)

# find_package looks in the redirect folder first: each package the tree asks for is one of these.
set(_redirects "${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}")
file(WRITE "${_redirects}/nlohmann_json-config.cmake" "
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json ALIAS web_host_headers)
endif()")
file(WRITE "${_redirects}/cli11-config.cmake" "
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 ALIAS web_host_headers)
endif()")
file(WRITE "${_redirects}/tinygltf-config.cmake" "
if(NOT TARGET TinyGLTF::TinyGLTF)
  add_library(TinyGLTF::TinyGLTF ALIAS web_third_party)
endif()")
file(WRITE "${_redirects}/openal-config.cmake" "
if(NOT TARGET OpenAL::OpenAL)
  add_library(OpenAL::OpenAL INTERFACE IMPORTED)
  target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
endif()")
file(WRITE "${_redirects}/sdl2-config.cmake" "
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 STATIC IMPORTED)
  set_target_properties(SDL2::SDL2 PROPERTIES IMPORTED_LOCATION \"${PELMORA_WEB_DEPS}/lib/libSDL2.a\"
    INTERFACE_INCLUDE_DIRECTORIES \"${PELMORA_WEB_DEPS}/include;${PELMORA_WEB_DEPS}/include/SDL2\")
endif()")
file(WRITE "${_redirects}/png-config.cmake" "
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG STATIC IMPORTED)
  set_target_properties(PNG::PNG PROPERTIES IMPORTED_LOCATION \"${PELMORA_WEB_DEPS}/lib/libpng.a\"
    INTERFACE_INCLUDE_DIRECTORIES \"${PELMORA_WEB_DEPS}/include\" INTERFACE_LINK_LIBRARIES \"${PELMORA_WEB_DEPS}/lib/libz.a\")
endif()")
file(WRITE "${_redirects}/bullet-config.cmake" "
set(BULLET_FOUND TRUE)
set(BULLET_INCLUDE_DIRS \"${PELMORA_WEB_DEPS}/include/bullet\")
set(BULLET_LIBRARIES \"${PELMORA_WEB_DEPS}/lib/libBulletDynamics.a\" \"${PELMORA_WEB_DEPS}/lib/libBulletCollision.a\"
    \"${PELMORA_WEB_DEPS}/lib/libLinearMath.a\")")

# pkg-config's packages of the desktop build: the header-only stb, and no OpenGL loader at all.
add_library(PkgConfig::STB ALIAS web_third_party)
add_library(web_gl INTERFACE)
target_link_options(web_gl INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
