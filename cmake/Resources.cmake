# Resource scripts are kept in UTF-8 and turned into code page 932 before
# windres sees them (cmake/RcToCp932.cmake, which also escapes the "\" that
# ends characters such as 能 and 表, so scripts never do it by hand).
# sw_add_resources(target file.rc... [DEPENDS files the scripts name, such
# as bitmaps])
find_program(ICONV iconv REQUIRED)

function(sw_cp932 input output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${ICONV} -f UTF-8 -t CP932 ${input} -o ${output}
    DEPENDS ${input} VERBATIM)
endfunction()

function(sw_add_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS")
  list(TRANSFORM arg_DEPENDS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  foreach(rc IN LISTS arg_UNPARSED_ARGUMENTS)
    get_filename_component(abs ${rc} ABSOLUTE)
    get_filename_component(base ${rc} NAME_WE)
    set(converted ${CMAKE_CURRENT_BINARY_DIR}/${target}-${base}.cp932.rc)
    set(object ${CMAKE_CURRENT_BINARY_DIR}/${target}-${base}.res.o)
    add_custom_command(OUTPUT ${converted}
      COMMAND ${CMAKE_COMMAND} -DIN=${abs} -DOUT=${converted} -DICONV=${ICONV}
              -P ${CMAKE_SOURCE_DIR}/cmake/RcToCp932.cmake
      DEPENDS ${abs} ${CMAKE_SOURCE_DIR}/cmake/RcToCp932.cmake VERBATIM)
    add_custom_command(OUTPUT ${object}
      COMMAND ${CMAKE_RC_COMPILER} -c 932 -I ${CMAKE_CURRENT_SOURCE_DIR} -I ${CMAKE_SOURCE_DIR}
              -i ${converted} -o ${object}
      DEPENDS ${converted} ${arg_DEPENDS} VERBATIM)
    target_sources(${target} PRIVATE ${object})
  endforeach()
endfunction()

# Programs that load the game database carry the built-in rulebook list.
function(sw_link_builtin_rulebooks target)
  if(WIN32)
    get_property(object GLOBAL PROPERTY SW_RULEBOOKS_OBJECT)
    target_sources(${target} PRIVATE ${object})
    set_source_files_properties(${object} PROPERTIES GENERATED TRUE EXTERNAL_OBJECT TRUE)
    add_dependencies(${target} builtin_rulebooks_resource)
  endif()
endfunction()
