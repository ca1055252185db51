# The package for the programs' users on Windows (tools/package.sh): a zip
# holding both programs, the sample database as the programs read it (code
# page 932, CR LF) and an empty Data folder, all at its top level, so that
# unpacking it and double-clicking either program works. The programs are
# linked statically: nothing else needs to ship.
set(SW_PACKAGE_ZIP ${CMAKE_BINARY_DIR}/package/sheetwright.zip)
add_custom_command(OUTPUT ${SW_PACKAGE_ZIP}
  COMMAND ${CMAKE_COMMAND} -DZIP=${SW_PACKAGE_ZIP} -DSTAGE=${CMAKE_BINARY_DIR}/package/stage
          -DSHEETWRIGHT=$<TARGET_FILE:sheetwright> -DDATAWRIGHT=$<TARGET_FILE:datawright>
          -DSAMPLE=${CMAKE_BINARY_DIR}/sample/Database -DNAMES=${CMAKE_SOURCE_DIR}/sample/Database
          -P ${CMAKE_SOURCE_DIR}/cmake/MakePackage.cmake
  DEPENDS sheetwright datawright ${SW_SAMPLE_OUTPUTS} ${CMAKE_SOURCE_DIR}/cmake/MakePackage.cmake
  VERBATIM)
add_custom_target(windows_package DEPENDS ${SW_PACKAGE_ZIP})
