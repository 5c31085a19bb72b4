# Writes a message catalogue (.mo) as C++ source, so that the program carries it inside it:
#   cmake -DIN=tavu.mo -DOUT=CatalogueJa.cpp -DNAME=TAVU_CATALOGUE_JA -P EmbedCatalogue.cmake
# An empty IN gives an empty catalogue.
set(bytes "")
set(size 0)
if(IN)
  file(READ ${IN} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
endif()
file(WRITE ${OUT}
  "// Made by cmake/EmbedCatalogue.cmake from ${IN}.\n"
  "#include <cstddef>\n"
  "extern const unsigned char ${NAME}[];\n"
  "extern const size_t ${NAME}_SIZE;\n"
  "const unsigned char ${NAME}[] = {\n${bytes}0};\n"
  "const size_t ${NAME}_SIZE = ${size};\n")
