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
#   SOURCE   the source tree, whose screens' picture names set the order the
#            files travel in
#
# The assets travel in three packs, each one download of whole files laid end
# to end: "common" (everything that comes at one density only: sounds,
# pictures without a 2x version), "1x" and "2x" (the files that come at both,
# and every particle file of one density only, in both). A page loads common
# and the pack of its density.
# assets.json says where each file lies, and for a picture its size and
# whether it is opaque, read from its header: the game makes a screen's
# sprites before their pictures' bytes are in. The files travel in the order
# the game first needs them (see "the order" below), and a pack says how many
# of its first bytes the loading card and the title need ("first"). Files are rewritten only when their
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
# The icons are the page's own files (the manifest's); no screen draws them.
list(FILTER top EXCLUDE REGEX "^icon_.*\\.png$")
list(FILTER twox EXCLUDE REGEX "^icon_.*\\.png$")
list(SORT top)
list(SORT twox)
set(pack_common "")
set(pack_1x "")
set(pack_2x "")
foreach(f ${top})
  list(FIND twox ${f} at)
  if(NOT at EQUAL -1)
    list(APPEND pack_1x ${f})
  elseif(f MATCHES "\\.plist$")
    # The game reads its particle files before it starts, so each picture
    # pack carries them too (a few kilobytes), and the start never waits for
    # the sounds' pack.
    list(APPEND pack_1x ${f})
    list(APPEND pack_2x ${f})
  else()
    list(APPEND pack_common ${f})
  endif()
endforeach()
foreach(f ${twox})
  list(APPEND pack_2x 2x/${f})
endforeach()

# --- the order -------------------------------------------------------------------
# A pack streams in while the game plays, each picture waiting only for its
# own bytes, so its files come in the order the game first needs them:
# particle files first (a screen reads them whole when it is made), then the
# pictures each screen names in its sources, screen by screen as a child
# meets them (the loading card, the title, the chooser, the frame every
# activity stands on, the exit popup, then the activities as the chooser
# shows them, with the parts they share after the first that uses them),
# then any other picture, the music, and the other sounds. A name with %d
# stands for every number.
set(first_use screens/Loading_Screen screens/MainScreen screens/LevelScreen screens/layout frame
              screens/Exit_PopUp_Ad_View activities/restaurant activities/spa activities/kit activities/dressup
              activities/bath activities/manicure activities/pipes app bridge)
set(patterns "")
set(placed "")
set(early_patterns 0)   # the loading card's and the title's: what the first frames need
foreach(part ${first_use})
  file(GLOB sources ${SOURCE}/${part}*.cpp ${SOURCE}/${part}*.h ${SOURCE}/${part}/*.cpp ${SOURCE}/${part}/*.h)
  list(SORT sources)
  list(APPEND placed ${sources})
  foreach(src ${sources})
    # The table of what every screen makes (for decoding ahead) names them
    # all, and says nothing of where each is first needed.
    if(src MATCHES "/frame/PicturesAhead\\.cpp$")
      continue()
    endif()
    file(STRINGS ${src} lines REGEX "\\.png\"")
    foreach(line ${lines})
      string(REGEX MATCHALL "\"[^\"]*\\.png\"" names "${line}")
      foreach(n ${names})
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" n "${n}")
        string(REGEX REPLACE "([.+()^$])" "\\\\\\1" n "${n}")
        string(REPLACE "%d" "[0-9]+" n "${n}")
        list(APPEND patterns "^${n}$")
      endforeach()
    endforeach()
  endforeach()
  if(part STREQUAL "screens/MainScreen")
    list(LENGTH patterns early_patterns)
  endif()
endforeach()
list(LENGTH patterns pattern_count)
# Every game source that names a picture has its place above: one that had
# none would send its pictures with those no screen names, at the end of the
# pack, and the first screen showing one would wait for the whole pack.
file(GLOB_RECURSE game_sources ${SOURCE}/app/*.cpp ${SOURCE}/app/*.h ${SOURCE}/bridge/*.cpp ${SOURCE}/bridge/*.h
     ${SOURCE}/frame/*.cpp ${SOURCE}/frame/*.h ${SOURCE}/screens/*.cpp ${SOURCE}/screens/*.h
     ${SOURCE}/activities/*.cpp ${SOURCE}/activities/*.h)
foreach(src ${game_sources})
  list(FIND placed ${src} at)
  if(at EQUAL -1)
    file(STRINGS ${src} named REGEX "\\.png\"")
    if(named)
      message(FATAL_ERROR "${src} names pictures but has no place in the order the pictures travel in "
                          "(first_use in ${CMAKE_CURRENT_LIST_FILE})")
    endif()
  endif()
endforeach()

# Where a file goes in its pack: a sort key, and whether the first frames need it.
function(travel_rank name out early)
  get_filename_component(base ${name} NAME)
  set(is_early 0)
  if(base MATCHES "\\.plist$")
    set(rank 0)
    set(is_early 1)
  elseif(base MATCHES "\\.png$")
    math(EXPR rank "${pattern_count} + 1")
    set(i 0)
    foreach(p ${patterns})
      math(EXPR i "${i} + 1")
      if(base MATCHES "${p}")
        set(rank ${i})
        if(i LESS_EQUAL early_patterns)
          set(is_early 1)
        endif()
        break()
      endif()
    endforeach()
  elseif(base STREQUAL "background5.mp3")
    math(EXPR rank "${pattern_count} + 2")
  else()
    math(EXPR rank "${pattern_count} + 3")
  endif()
  math(EXPR padded "${rank} + 100000") # every key as wide, so they sort as numbers
  set(${out} "${padded}" PARENT_SCOPE)
  set(${early} ${is_early} PARENT_SCOPE)
endfunction()

# A picture's width, height and whether it is opaque ("W, H, 0|1"), from its
# PNG or WebP header; a PNG is taken as see-through (drawing it so is never
# wrong). Empty for anything else.
function(picture_info file out)
  set(${out} "" PARENT_SCOPE)
  file(READ ${file} h OFFSET 0 LIMIT 30 HEX)
  string(LENGTH "${h}" n)
  if(n LESS 60)
    return()
  endif()
  string(SUBSTRING ${h} 24 8 chunk)
  if(h MATCHES "^89504e470d0a1a0a")
    string(SUBSTRING ${h} 32 8 w)
    string(SUBSTRING ${h} 40 8 hh)
    math(EXPR w "0x${w}")
    math(EXPR hh "0x${hh}")
    set(${out} "${w}, ${hh}, 0" PARENT_SCOPE)
  elseif(h MATCHES "^52494646" AND h MATCHES "^................57454250")
    if(chunk STREQUAL "5650384c") # VP8L: 14 bits width - 1, 14 height - 1, 1 alpha used
      string(SUBSTRING ${h} 42 2 b0)
      string(SUBSTRING ${h} 44 2 b1)
      string(SUBSTRING ${h} 46 2 b2)
      string(SUBSTRING ${h} 48 2 b3)
      math(EXPR v "0x${b3}${b2}${b1}${b0}")
      math(EXPR w "(${v} & 16383) + 1")
      math(EXPR hh "((${v} >> 14) & 16383) + 1")
      math(EXPR opaque "1 - ((${v} >> 28) & 1)")
      set(${out} "${w}, ${hh}, ${opaque}" PARENT_SCOPE)
    elseif(chunk STREQUAL "56503858") # VP8X: flags, then 24-bit width - 1 and height - 1
      string(SUBSTRING ${h} 40 2 flags)
      string(SUBSTRING ${h} 48 2 w0)
      string(SUBSTRING ${h} 50 2 w1)
      string(SUBSTRING ${h} 52 2 w2)
      string(SUBSTRING ${h} 54 2 h0)
      string(SUBSTRING ${h} 56 2 h1)
      string(SUBSTRING ${h} 58 2 h2)
      math(EXPR w "0x${w2}${w1}${w0} + 1")
      math(EXPR hh "0x${h2}${h1}${h0} + 1")
      math(EXPR opaque "1 - ((0x${flags} >> 4) & 1)")
      set(${out} "${w}, ${hh}, ${opaque}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(packs_json "")
foreach(pack common 1x 2x)
  set(keyed "")
  foreach(f ${pack_${pack}})
    travel_rank(${f} rank early)
    list(APPEND keyed "${rank}|${early}|${f}")
  endforeach()
  list(SORT keyed)
  set(offset 0)
  set(first 0)
  set(paths "")
  set(index "")
  foreach(entry ${keyed})
    string(REGEX REPLACE "^[0-9]+\\|([01])\\|(.*)$" "\\1" early "${entry}")
    string(REGEX REPLACE "^[0-9]+\\|[01]\\|(.*)$" "\\1" f "${entry}")
    shipped_file(${f} from)
    file(SIZE ${from} size)
    list(APPEND paths ${from})
    set(info "")
    if(f MATCHES "\\.png$")
      picture_info(${from} info)
      if(info)
        set(info ", ${info}")
      endif()
    endif()
    string(APPEND index "      [\"${f}\", ${offset}, ${size}${info}],\n")
    math(EXPR offset "${offset} + ${size}")
    if(early)
      set(first ${offset})
    endif()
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
  string(APPEND packs_json "    \"${pack}\": {\"file\": \"assets-${pack}.bin\", \"size\": ${offset}, \"first\": ${first}, \"files\": [\n${index}    ]},\n")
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
