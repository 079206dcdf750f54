# Runs one model through a driver twice: as built, beside the program folder's
# start-up files, and as a copy of the driver in a folder that holds only its
# string file. Both runs succeed and write the same files with the same bytes;
# the second names each start-up file it lacks, the first none.
#   cmake -DEXE=driver -DMODEL=model -DMODEL_FILES="a|b" -DSTRINGS=file
#         -DSTARTUP="name|name" -DWORK=folder -P SameWithoutStartupFiles.cmake
# (lists separated by "|", which a test's command line keeps whole)
string(REPLACE "|" ";" MODEL_FILES "${MODEL_FILES}")
string(REPLACE "|" ";" STARTUP "${STARTUP}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/with ${WORK}/without ${WORK}/bare)
get_filename_component(_driver ${EXE} NAME)
file(COPY ${EXE} ${STRINGS} DESTINATION ${WORK}/bare)
file(COPY ${MODEL_FILES} DESTINATION ${WORK}/with)
file(COPY ${MODEL_FILES} DESTINATION ${WORK}/without)

execute_process(COMMAND ${EXE} ${MODEL} WORKING_DIRECTORY ${WORK}/with
  RESULT_VARIABLE _rc1 OUTPUT_VARIABLE _out1 ERROR_VARIABLE _err1)
execute_process(COMMAND ${WORK}/bare/${_driver} ${MODEL} WORKING_DIRECTORY ${WORK}/without
  RESULT_VARIABLE _rc2 OUTPUT_VARIABLE _out2 ERROR_VARIABLE _err2)
if(NOT _rc1 EQUAL 0 OR NOT _rc2 EQUAL 0)
  message(FATAL_ERROR "exit ${_rc1} with the start-up files, ${_rc2} without:\n${_err1}\n${_err2}")
endif()
if(_err1 MATCHES "has no")
  message(FATAL_ERROR "a start-up file was said missing beside the program folder's files:\n${_err1}")
endif()
foreach(_name ${STARTUP})
  if(NOT _err2 MATCHES "the program folder [^\n]*bare has no \"${_name}\"")
    message(FATAL_ERROR "the missing \"${_name}\" was not said:\n${_err2}")
  endif()
endforeach()
if(NOT _out1 STREQUAL _out2 OR NOT _out1 MATCHES "Written: ")
  message(FATAL_ERROR "the written files differ or were not named:\n${_out1}\n---\n${_out2}")
endif()

file(GLOB _files RELATIVE ${WORK}/with ${WORK}/with/*)
foreach(_file ${_files})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/with/${_file} ${WORK}/without/${_file}
    RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    message(FATAL_ERROR "${_file} differs without the start-up files")
  endif()
endforeach()
