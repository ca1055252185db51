# cmake -DIN=... -DOUT=... -DICONV=... -P ToCp932.cmake
# UTF-8 with LF in, code page 932 with CR LF out.
get_filename_component(dir ${OUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
execute_process(COMMAND ${ICONV} -f UTF-8 -t CP932 ${IN}
  OUTPUT_VARIABLE text RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cannot convert ${IN} to code page 932")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
