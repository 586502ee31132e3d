# Puts a borrowed emoji drawing on the round white tile our own supply drawings stand on, so a
# row of both looks like one set: the tile's outline is ours, the emoji sits inside it.
#   cmake -DIN=emoji.svg -DOUT=framed.svg -P frame_emoji.cmake
file(READ ${IN} text)
string(REGEX REPLACE "<\\?xml[^>]*>" "" text "${text}")
string(REGEX REPLACE "<!DOCTYPE[^>]*>" "" text "${text}")
# The emoji's own <svg> becomes a nested one, placed in the tile's middle.
string(REGEX REPLACE "<svg[^>]*viewBox=\"([^\"]*)\"[^>]*>" "<svg x=\"38\" y=\"38\" width=\"144\" height=\"144\" viewBox=\"\\1\">" text "${text}")
file(WRITE ${OUT}.tmp "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"220\" height=\"220\" viewBox=\"0 0 220 220\">
<circle cx=\"110\" cy=\"110\" r=\"103\" fill=\"#FFFFFF\" stroke=\"#2D2A32\" stroke-width=\"6\"/>
<circle cx=\"110\" cy=\"110\" r=\"92\" fill=\"none\" stroke=\"#EAF4FB\" stroke-width=\"8\"/>
${text}
</svg>
")
file(RENAME ${OUT}.tmp ${OUT})
