# Builds one language pack (a zip archive) from lang/<code>/pack.
#
# The pack holds one XRC document and one string table, but the sources are
# kept in pieces so that each part of the program owns its layouts and texts:
#   resources.xrc + xrc/*.xrc       -> resources.xrc (objects in file order)
#   strings.txt   + strings/*.txt   -> strings.txt
# Everything else (manifest, images) is packed as it is.
#
# Called with cmake -P and: SRC (the pack folder), STAGE (a scratch folder),
# OUT (the archive to write).
cmake_minimum_required(VERSION 3.22)

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")

file(GLOB_RECURSE _all RELATIVE "${SRC}" "${SRC}/*")
foreach(f ${_all})
  if(f MATCHES "^(xrc|strings)/" OR f STREQUAL "resources.xrc" OR f STREQUAL "strings.txt")
    continue()
  endif()
  get_filename_component(_dir "${STAGE}/${f}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SRC}/${f}" "${STAGE}/${f}")
endforeach()

# The objects of an XRC document: what lies between its <resource ...> and
# </resource> tags.
function(xrc_body path out)
  file(READ "${path}" _text)
  string(FIND "${_text}" "<resource" _open)
  if(_open LESS 0)
    message(FATAL_ERROR "${path}: no <resource> element")
  endif()
  string(SUBSTRING "${_text}" ${_open} -1 _text)
  string(FIND "${_text}" ">" _gt)
  math(EXPR _gt "${_gt} + 1")
  string(SUBSTRING "${_text}" ${_gt} -1 _text)
  string(FIND "${_text}" "</resource>" _close REVERSE)
  if(_close LESS 0)
    message(FATAL_ERROR "${path}: no </resource>")
  endif()
  string(SUBSTRING "${_text}" 0 ${_close} _text)
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

file(READ "${SRC}/resources.xrc" _base)
string(FIND "${_base}" "</resource>" _close REVERSE)
string(SUBSTRING "${_base}" 0 ${_close} _merged)
file(GLOB _pieces "${SRC}/xrc/*.xrc")
list(SORT _pieces)
foreach(p ${_pieces})
  xrc_body("${p}" _body)
  get_filename_component(_name "${p}" NAME)
  string(APPEND _merged "  <!-- ${_name} -->${_body}")
endforeach()
string(APPEND _merged "</resource>\n")
file(WRITE "${STAGE}/resources.xrc" "${_merged}")

file(READ "${SRC}/strings.txt" _strings)
file(GLOB _pieces "${SRC}/strings/*.txt")
list(SORT _pieces)
foreach(p ${_pieces})
  file(READ "${p}" _text)
  if(NOT _strings MATCHES "\n$")
    string(APPEND _strings "\n")
  endif()
  string(APPEND _strings "${_text}")
endforeach()
file(WRITE "${STAGE}/strings.txt" "${_strings}")

file(GLOB_RECURSE _files RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT _files)
file(REMOVE "${OUT}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${OUT}" --format=zip ${_files}
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "could not write ${OUT}")
endif()
