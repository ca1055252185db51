# cmake -DZIP=... -DSTAGE=... -DSHEETWRIGHT=... -DDATAWRIGHT=... -DSAMPLE=...
#       -DNAMES=... -P MakePackage.cmake
# Lays the package out in STAGE and zips it. The sample's files are those
# the source folder NAMES holds, taken converted from SAMPLE, so a file
# since removed from the sample does not ship from an old build.
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/Database ${STAGE}/Data)
file(COPY_FILE ${SHEETWRIGHT} ${STAGE}/sheetwright.exe)
file(COPY_FILE ${DATAWRIGHT} ${STAGE}/datawright.exe)
file(GLOB names RELATIVE ${NAMES} ${NAMES}/*)
foreach(name IN LISTS names)
  file(COPY_FILE ${SAMPLE}/${name} ${STAGE}/Database/${name})
endforeach()

# The archive library reads file names in the locale's character set, and
# in a UTF-8 one marks them as UTF-8 in the zip, which Windows honours.
set(ENV{LC_ALL} C.UTF-8)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP}.part --format=zip
                        sheetwright.exe datawright.exe Database Data
  WORKING_DIRECTORY ${STAGE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot write ${ZIP}")
endif()
file(RENAME ${ZIP}.part ${ZIP})
