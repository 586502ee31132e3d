# Art: every assets/art/**/*.svg and the emoji drawings named in assets/art/emoji.txt become
# <build>/assets/sprites/<name>.png, one command per drawing so only changed drawings are redone
# (in parallel), and each PNG a <name>.qoi beside it, the file the game reads (it decodes several
# times faster), and <name>.half.qoi, the picture at half size, which a 1024x768 window draws
# from; plus the sprite index (sizes, pixels per unit, folders, files). The Andika font is
# copied to <build>/assets/fonts. Nothing here is needed at run time.
#   assets/art/zoom.txt   "relative/path.svg 2" lines: rasterise at that zoom (default 1)
#   assets/art/emoji.txt  "<sprite_name> <CODEPOINT> <size_px> [<folder> [framed]]" lines, from
#                         ruby-gemojione; "framed" puts it on the white tile of our own supplies
find_program(AJ_RSVG_CONVERT rsvg-convert REQUIRED)
set(AJ_EMOJI_SVG_DIR /usr/share/rubygems-integration/all/gems/gemojione-3.3.0/assets/svg
  CACHE PATH "Folder of the gemojione emoji SVG files")
set(AJ_FONT_DIR /usr/share/fonts/truetype/andika CACHE PATH "Folder of the Andika font files")

set(AJ_ART_DIR ${CMAKE_CURRENT_SOURCE_DIR}/art)
set(AJ_SPRITES_OUT ${AJ_ASSETS_OUT}/sprites)

find_package(SDL2 REQUIRED)
find_package(SDL2_image REQUIRED)
add_executable(aj_qoi_encode ${CMAKE_SOURCE_DIR}/tools/art/qoi_encode.cpp)
target_link_libraries(aj_qoi_encode PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
set(AJ_RASTERIZE ${CMAKE_SOURCE_DIR}/tools/art/rasterize.cmake)
set(AJ_SPRITE_INDEX ${CMAKE_SOURCE_DIR}/tools/art/sprite_index.cmake)
file(MAKE_DIRECTORY ${AJ_SPRITES_OUT})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${AJ_ART_DIR}/zoom.txt ${AJ_ART_DIR}/emoji.txt)

# Zoom factors by relative path.
if(EXISTS ${AJ_ART_DIR}/zoom.txt)
  file(STRINGS ${AJ_ART_DIR}/zoom.txt zoom_lines REGEX "^[^#]")
  foreach(line IN LISTS zoom_lines)
    if(line MATCHES "^[ \t]*([^ \t]+)[ \t]+([0-9.]+)[ \t]*$")
      string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1}" key)
      set(AJ_ZOOM_${key} ${CMAKE_MATCH_2})
    endif()
  endforeach()
endif()

set(AJ_SPRITE_PNGS "")
set(AJ_SPRITE_QOIS "")
set(AJ_SPRITE_MANIFEST "")
set(AJ_SPRITE_NAMES "")

# One sprite: rasterise `svg` (at `zoom`, or to `size` pixels when size is not 0) into <name>.png,
# encode its QOIs (the encoder is a dependency, so a change to it redoes them all) and list it
# in the manifest under `folder`.
function(aj_sprite name svg folder zoom size)
  set(png ${AJ_SPRITES_OUT}/${name}.png)
  set(qoi ${AJ_SPRITES_OUT}/${name}.qoi)
  set(half ${AJ_SPRITES_OUT}/${name}.half.qoi)
  if(size)
    set(scale -DSIZE=${size})
  else()
    set(scale -DZOOM=${zoom})
  endif()
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -DRSVG=${AJ_RSVG_CONVERT} -DIN=${svg} -DOUT=${png} ${scale} -P ${AJ_RASTERIZE}
    DEPENDS ${svg} ${AJ_RASTERIZE}
    COMMENT "Rasterising ${name}" VERBATIM)
  add_custom_command(OUTPUT ${qoi} ${half}
    COMMAND aj_qoi_encode ${png} ${qoi} ${half}
    DEPENDS ${png} aj_qoi_encode
    COMMENT "Encoding ${name}.qoi" VERBATIM)
  set(AJ_SPRITE_NAMES ${AJ_SPRITE_NAMES} ${name} PARENT_SCOPE)
  set(AJ_SPRITE_PNGS ${AJ_SPRITE_PNGS} ${png} PARENT_SCOPE)
  set(AJ_SPRITE_QOIS ${AJ_SPRITE_QOIS} ${qoi} ${half} PARENT_SCOPE)
  set(AJ_SPRITE_MANIFEST "${AJ_SPRITE_MANIFEST}${name} ${folder} ${zoom}\n" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE AJ_SVG_FILES CONFIGURE_DEPENDS RELATIVE ${AJ_ART_DIR} ${AJ_ART_DIR}/*.svg)
list(SORT AJ_SVG_FILES)
foreach(rel IN LISTS AJ_SVG_FILES)
  get_filename_component(name ${rel} NAME_WE)
  get_filename_component(folder ${rel} DIRECTORY)
  if(folder STREQUAL "")
    set(folder ".")
  endif()
  if(name IN_LIST AJ_SPRITE_NAMES)
    message(WARNING "assets/art/${rel}: another drawing is already named '${name}'; this one is left out")
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${rel}" key)
  set(zoom 1)
  if(DEFINED AJ_ZOOM_${key})
    set(zoom ${AJ_ZOOM_${key}})
  endif()
  aj_sprite(${name} ${AJ_ART_DIR}/${rel} ${folder} ${zoom} 0)
endforeach()

if(EXISTS ${AJ_ART_DIR}/emoji.txt)
  file(STRINGS ${AJ_ART_DIR}/emoji.txt emoji_lines REGEX "^[^#]")
  foreach(line IN LISTS emoji_lines)
    if(NOT line MATCHES "^[ \t]*([A-Za-z0-9_]+)[ \t]+([0-9A-Fa-f-]+)[ \t]+([0-9]+)([ \t]+([A-Za-z0-9_]+))?([ \t]+(framed))?[ \t]*$")
      message(WARNING "assets/art/emoji.txt: cannot read line '${line}'")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    set(code ${CMAKE_MATCH_2})
    set(size ${CMAKE_MATCH_3})
    set(emoji_folder emoji)
    if(CMAKE_MATCH_5)
      set(emoji_folder ${CMAKE_MATCH_5})
    endif()
    set(framed "${CMAKE_MATCH_7}")
    set(svg ${AJ_EMOJI_SVG_DIR}/${code}.svg)
    if(NOT EXISTS ${svg})
      message(WARNING "assets/art/emoji.txt: no emoji drawing ${svg} (is ruby-gemojione installed?)")
      continue()
    endif()
    if(name IN_LIST AJ_SPRITE_NAMES)
      message(WARNING "assets/art/emoji.txt: '${name}' is already a sprite name; left out")
      continue()
    endif()
    if(framed)
      set(tile ${CMAKE_BINARY_DIR}/framed_emoji/${name}.svg)
      add_custom_command(OUTPUT ${tile}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/framed_emoji
        COMMAND ${CMAKE_COMMAND} -DIN=${svg} -DOUT=${tile} -P ${CMAKE_SOURCE_DIR}/tools/art/frame_emoji.cmake
        DEPENDS ${svg} ${CMAKE_SOURCE_DIR}/tools/art/frame_emoji.cmake
        COMMENT "Framing ${name}" VERBATIM)
      set(svg ${tile})
    endif()
    aj_sprite(${name} ${svg} ${emoji_folder} 1 ${size})
  endforeach()
endif()

# The manifest changes only when the list of sprites, folders or zooms does.
set(AJ_MANIFEST ${CMAKE_BINARY_DIR}/sprites.list)
file(WRITE ${AJ_MANIFEST}.new "${AJ_SPRITE_MANIFEST}")
configure_file(${AJ_MANIFEST}.new ${AJ_MANIFEST} COPYONLY)
add_custom_command(OUTPUT ${AJ_SPRITES_OUT}/index.json
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${AJ_MANIFEST} -DDIR=${AJ_SPRITES_OUT} -P ${AJ_SPRITE_INDEX}
  DEPENDS ${AJ_SPRITE_PNGS} ${AJ_SPRITE_QOIS} ${AJ_MANIFEST} ${AJ_SPRITE_INDEX}
  COMMENT "Writing the sprite index" VERBATIM)

set(AJ_FONTS_OUT ${AJ_ASSETS_OUT}/fonts)
set(AJ_FONT_FILES "")
foreach(font Andika-Regular.ttf Andika-Bold.ttf)
  add_custom_command(OUTPUT ${AJ_FONTS_OUT}/${font}
    COMMAND ${CMAKE_COMMAND} -E copy ${AJ_FONT_DIR}/${font} ${AJ_FONTS_OUT}/${font}
    DEPENDS ${AJ_FONT_DIR}/${font}
    COMMENT "Copying the font ${font}" VERBATIM)
  list(APPEND AJ_FONT_FILES ${AJ_FONTS_OUT}/${font})
endforeach()

add_custom_target(aj_art ALL DEPENDS ${AJ_SPRITES_OUT}/index.json ${AJ_FONT_FILES})
add_dependencies(aj_assets aj_art)
