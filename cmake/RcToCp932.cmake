# cmake -DIN=script.rc -DOUT=converted.rc -DICONV=... -P RcToCp932.cmake
# A resource script in UTF-8 becomes code page 932 for windres. windres
# reads strings byte by byte, so a double-byte character whose second byte
# is "\" (能, 貼, ソ, 表 ...) would start an escape sequence. Every such byte
# is written here as the escape of itself, walking whole characters, so
# scripts never escape these characters by hand; a "\" typed in a script is
# an escape as in C.
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${IN}
  OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot convert ${IN} to code page 932")
endif()

# Lead bytes 0x81-0x9F and 0xE0-0xFC, second bytes 0x40-0xFC. Each
# double-byte character is marked behind its second byte; single bytes
# never start a match, so the scan stays on character boundaries. A marked
# "\" becomes the octal escape "\134": the same byte in a string, and no
# line join where such a character ends a comment line.
string(ASCII 129 lead_a)
string(ASCII 159 lead_b)
string(ASCII 224 lead_c)
string(ASCII 252 last)
string(ASCII 1 mark)
string(FIND "${text}" "${mark}" found)
if(NOT found EQUAL -1)
  message(FATAL_ERROR "${IN} holds the control character 0x01")
endif()
string(REGEX REPLACE "([${lead_a}-${lead_b}${lead_c}-${last}][@-${last}])" "\\1${mark}" text "${text}")
string(REPLACE "\\${mark}" "\\134" text "${text}")
string(REPLACE "${mark}" "" text "${text}")
file(WRITE ${OUT} "${text}")
