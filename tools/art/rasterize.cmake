# Rasterises one SVG to PNG with rsvg-convert. A drawing rsvg-convert cannot read leaves an
# empty PNG and a warning, so one broken file never stops everyone's build; the game then draws
# that sprite as a magenta stand-in.
#   cmake -DRSVG=... -DIN=in.svg -DOUT=out.png (-DZOOM=2 | -DSIZE=128) -P rasterize.cmake
if(DEFINED SIZE)
  set(args -w ${SIZE} -h ${SIZE})
else()
  set(args -z ${ZOOM})
endif()
execute_process(COMMAND ${RSVG} ${args} -o ${OUT}.tmp ${IN} RESULT_VARIABLE rc ERROR_VARIABLE err)
if(rc EQUAL 0)
  file(RENAME ${OUT}.tmp ${OUT})
else()
  file(REMOVE ${OUT}.tmp)
  file(WRITE ${OUT} "")
  message(WARNING "${IN}: rsvg-convert failed (${err}); the sprite will show as a stand-in")
endif()
