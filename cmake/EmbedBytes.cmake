# cmake -DIN=file -DOUT=header -DNAME=symbol -P EmbedBytes.cmake
# The file's bytes as a C array, for builds without resources.
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT} "#pragma once\n// Generated from ${IN}.\ninline constexpr unsigned char ${NAME}[] = {${bytes}};\n")
