# The browser build, configured with Emscripten's emcmake (scripts/web.sh does
# it). The core and the game are the same libraries as on the desktop; the
# web backends take SDL's place, and the page host replaces main(). The
# pictures, sounds and particle files come from a desktop build's assetgen
# (MP_WEB_ASSETS), since the generator draws with cairo. The target `web`
# gathers everything into MP_WEB_OUT, a folder any static server can serve.
set(MP_WEB_ASSETS "" CACHE PATH "The generated assets (a desktop build's assets folder)")
set(MP_WEB_OUT "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the static site is written")
if(NOT MP_WEB_ASSETS)
  message(FATAL_ERROR "MP_WEB_ASSETS must name a folder of generated assets (scripts/web.sh sets it)")
endif()
# A file of the build machine, not of Emscripten's sysroot.
foreach(dir /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2)
  if(NOT MP_WEB_FONT AND EXISTS ${dir}/LiberationSans-Regular.ttf)
    set(MP_WEB_FONT ${dir}/LiberationSans-Regular.ttf)
  endif()
endforeach()
if(NOT MP_WEB_FONT)
  message(FATAL_ERROR "Liberation Sans is missing (Debian's fonts-liberation)")
endif()


mp_engine_backend(eng_web SOURCES ${ENG_WEB_SOURCES} DEPENDS base assets audio render text)

# Bulk memory makes memset and memcpy single instructions (every browser
# with WebGL 2-era engines has it); pictures are copied and cleared a lot.
get_property(engine_libraries GLOBAL PROPERTY MP_ENGINE_MODULES)
foreach(library ${engine_libraries} mpgame)
  target_compile_options(${library} PRIVATE -mbulk-memory)
endforeach()

# Debian's emcc runs its JavaScript optimiser with node, which finds acorn
# (node-acorn) only through NODE_PATH.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

add_executable(mellowpaw ${HOST_WEB_SOURCES} ${HOST_SCRIPT_SOURCES} ${HOST_AD_PREVIEW_SOURCES})
target_link_libraries(mellowpaw PRIVATE mpgame eng_web)
# The page writes the assets into this folder of the in-memory file system.
target_compile_definitions(mellowpaw PRIVATE MP_GENERATED_ASSETS="/assets")
set_target_properties(mellowpaw PROPERTIES SUFFIX ".js")
target_link_options(mellowpaw PRIVATE
  -O2
  -mbulk-memory
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sMIN_WEBGL_VERSION=1
  -sMAX_WEBGL_VERSION=1
  -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_mp_touch','_mp_back','_mp_visible','_mp_restart','_mp_picture_density','_mp_game_time']")

cmake_host_system_information(RESULT MP_WEB_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
set(MP_WEB_PAGE ${CMAKE_SOURCE_DIR}/host/web/page)
file(GLOB MP_WEB_PAGE_FILES CONFIGURE_DEPENDS ${MP_WEB_PAGE}/*)
add_custom_target(web ALL
  COMMAND ${CMAKE_COMMAND} -DOUT=${MP_WEB_OUT} -DPROGRAM=$<TARGET_FILE_DIR:mellowpaw>
          -DPAGE=${MP_WEB_PAGE} -DASSETS=${MP_WEB_ASSETS} -DFONT=${MP_WEB_FONT}
          -DWEBP=${CMAKE_BINARY_DIR}/webp -DJOBS=${MP_WEB_JOBS} -DSOURCE=${CMAKE_SOURCE_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/WebPackage.cmake
  DEPENDS mellowpaw ${MP_WEB_PAGE_FILES} ${CMAKE_SOURCE_DIR}/cmake/WebPackage.cmake
          ${CMAKE_SOURCE_DIR}/cmake/webp-convert.sh
  COMMENT "Gathering the page, the program and the assets into ${MP_WEB_OUT}"
  VERBATIM)
