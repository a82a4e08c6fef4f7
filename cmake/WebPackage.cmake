# Writes the browser build's static site (cmake -P, from the `web` target):
#   OUT      the site folder
#   PROGRAM  where mellowpaw.js and mellowpaw.wasm were linked
#   PAGE     host/web/page (the page, its style, its loader,
#            the service worker, the manifest)
#   ASSETS   the generated assets
#   FONT     Liberation Sans, shipped as the page's web font
#   WEBP     a folder for the pictures re-encoded as lossless WebP (the same
#            pixels in about half the bytes; cmake/webp-convert.sh), and
#   JOBS     how many encoders to run at once
#
# The assets travel in three packs, each one download of whole files laid end
# to end: "common" (everything that comes at one density only: sounds, most
# particle files, pictures without a 2x version), "1x" and "2x" (the files
# that come at both). A page loads common and the pack of its density.
# assets.json says where each file lies. Files are rewritten only when their
# content changed. The page loads every file but itself and the listing by a
# name that holds its content's hash, and the cache name the service worker
# uses holds a hash of every file's content, so a new build replaces the old
# cache and an unchanged one keeps it.
cmake_minimum_required(VERSION 3.20)

file(MAKE_DIRECTORY ${OUT}/fonts)

function(copy_if_changed from to)
  execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${from} ${to} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot copy ${from}")
  endif()
endfunction()

# Writes `text` to `path` only when it differs from what is there.
function(write_if_changed path text)
  file(WRITE ${path}.part "${text}")
  copy_if_changed(${path}.part ${path})
  file(REMOVE ${path}.part)
endfunction()

copy_if_changed(${PROGRAM}/mellowpaw.js ${OUT}/mellowpaw.js)
copy_if_changed(${PROGRAM}/mellowpaw.wasm ${OUT}/mellowpaw.wasm)
copy_if_changed(${FONT} ${OUT}/fonts/LiberationSans-Regular.ttf)
foreach(f loader.js page.css)
  copy_if_changed(${PAGE}/${f} ${OUT}/${f})
endforeach()
# Left by builds that decoded the pictures in workers of their own.
file(REMOVE ${OUT}/decoder.js)
# Left by builds that served the assets one file each.
file(REMOVE_RECURSE ${OUT}/assets)

# --- the packs -----------------------------------------------------------------
execute_process(COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/webp-convert.sh ${ASSETS} ${WEBP} ${JOBS} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot re-encode the pictures")
endif()
# A picture travels as its WebP where that is up to date, else as its PNG.
function(shipped_file name out)
  set(file ${ASSETS}/${name})
  if(name MATCHES "\\.png$")
    string(REGEX REPLACE "\\.png$" ".webp" w ${WEBP}/${name})
    if(EXISTS ${w} AND NOT ${file} IS_NEWER_THAN ${w})
      set(file ${w})
    endif()
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()

file(GLOB top RELATIVE ${ASSETS} ${ASSETS}/*.png ${ASSETS}/*.mp3 ${ASSETS}/*.wav ${ASSETS}/*.plist)
file(GLOB twox RELATIVE ${ASSETS}/2x ${ASSETS}/2x/*.png ${ASSETS}/2x/*.plist)
list(SORT top)
list(SORT twox)
set(pack_common "")
set(pack_1x "")
set(pack_2x "")
foreach(f ${top})
  list(FIND twox ${f} at)
  if(at EQUAL -1)
    list(APPEND pack_common ${f})
  else()
    list(APPEND pack_1x ${f})
  endif()
endforeach()
foreach(f ${twox})
  list(APPEND pack_2x 2x/${f})
endforeach()

set(packs_json "")
foreach(pack common 1x 2x)
  set(offset 0)
  set(paths "")
  set(index "")
  foreach(f ${pack_${pack}})
    shipped_file(${f} from)
    file(SIZE ${from} size)
    list(APPEND paths ${from})
    string(APPEND index "      [\"${f}\", ${offset}, ${size}],\n")
    math(EXPR offset "${offset} + ${size}")
  endforeach()
  string(REGEX REPLACE ",\n$" "\n" index "${index}")
  set(out ${OUT}/assets-${pack}.bin)
  if(paths)
    execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${paths} OUTPUT_FILE ${out}.part RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot write ${out}")
    endif()
  else()
    file(WRITE ${out}.part "")
  endif()
  copy_if_changed(${out}.part ${out})
  file(REMOVE ${out}.part)
  string(APPEND packs_json "    \"${pack}\": {\"file\": \"assets-${pack}.bin\", \"size\": ${offset}, \"files\": [\n${index}    ]},\n")
endforeach()
string(REGEX REPLACE ",\n$" "\n" packs_json "${packs_json}")

# The icons the manifest names, when the asset generator draws them.
set(icons "")
foreach(icon 192 512 maskable_192 maskable_512)
  if(EXISTS ${ASSETS}/icon_${icon}.png)
    copy_if_changed(${ASSETS}/icon_${icon}.png ${OUT}/icon_${icon}.png)
    list(APPEND icons icon_${icon}.png)
  else()
    file(REMOVE ${OUT}/icon_${icon}.png)
  endif()
endforeach()

# --- names with content hashes, what the service worker keeps, the build's hash ----
# Every file the page loads, but the page itself and the listing, is named
# with the start of its content's hash (`loader.js?v=HASH`; any static
# server ignores the query), so no browser or proxy cache can hand an old
# build's file to a new build's page.
function(hashed_name file out)
  file(SHA256 ${OUT}/${file} h)
  string(SUBSTRING ${h} 0 16 h)
  set(${out} "${file}?v=${h}" PARENT_SCOPE)
endfunction()

foreach(f loader.js page.css mellowpaw.js mellowpaw.wasm fonts/LiberationSans-Regular.ttf ${icons})
  hashed_name(${f} name_${f})
endforeach()
foreach(pack common 1x 2x)
  hashed_name(assets-${pack}.bin name_pack_${pack})
  string(REPLACE "\"file\": \"assets-${pack}.bin\"" "\"file\": \"${name_pack_${pack}}\"" packs_json "${packs_json}")
endforeach()

# The manifest names its icons, the page its loader and its manifest.
file(READ ${PAGE}/manifest.webmanifest manifest)
foreach(f ${icons})
  string(REPLACE "\"src\": \"${f}\"" "\"src\": \"${name_${f}}\"" manifest "${manifest}")
endforeach()
write_if_changed(${OUT}/manifest.webmanifest "${manifest}")
hashed_name(manifest.webmanifest name_manifest)
file(READ ${PAGE}/index.html page)
string(REPLACE "src=\"loader.js\"" "src=\"${name_loader.js}\"" page "${page}")
string(REPLACE "href=\"manifest.webmanifest\"" "href=\"${name_manifest}\"" page "${page}")
string(REPLACE "href=\"page.css\"" "href=\"${name_page.css}\"" page "${page}")
write_if_changed(${OUT}/index.html "${page}")

set(core ${name_loader.js} ${name_page.css} ${name_manifest} ${name_mellowpaw.js} ${name_mellowpaw.wasm}
         ${name_fonts/LiberationSans-Regular.ttf})
set(icons_json "")
foreach(f ${icons})
  list(APPEND core ${name_${f}})
  string(APPEND icons_json "\"${name_${f}}\", ")
endforeach()
string(REGEX REPLACE ", $" "" icons_json "${icons_json}")
set(digests "${core}\n")
file(SHA256 ${OUT}/index.html h)
string(APPEND digests "index.html ${h}\n")
foreach(pack common 1x 2x)
  string(APPEND digests "${name_pack_${pack}}\n")
endforeach()
file(READ ${PAGE}/sw.js sw_template)
string(APPEND digests "sw.js ${sw_template}")
string(SHA256 build_hash "${digests}")
string(SUBSTRING ${build_hash} 0 16 build_hash)

set(core_json "")
foreach(f ${core})
  string(APPEND core_json "\"${f}\", ")
endforeach()
write_if_changed(${OUT}/assets.json "{\n  \"cache\": \"mellowpaw-${build_hash}\",\n  \"program\": \"${name_mellowpaw.js}\",\n  \"wasm\": \"${name_mellowpaw.wasm}\",\n  \"font\": \"${name_fonts/LiberationSans-Regular.ttf}\",\n  \"core\": [${core_json}\"assets.json\"],\n  \"icons\": [${icons_json}],\n  \"packs\": {\n${packs_json}  }\n}\n")

string(REPLACE "@CACHE@" "mellowpaw-${build_hash}" sw "${sw_template}")
string(REPLACE "@CORE@" "${core_json}\"assets.json\"" sw "${sw}")
write_if_changed(${OUT}/sw.js "${sw}")
message(STATUS "site: ${OUT} (cache mellowpaw-${build_hash})")
