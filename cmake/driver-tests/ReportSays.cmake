# Calculates copies of a model's files in a folder of its own and checks a
# report it writes: each of the "|"-separated regular expressions of SAYS
# matches the report's text.
#   cmake -DEXE=driver -DMODEL_FILES="a|b" -DMODEL=name -DREPORT=file
#         -DSAYS="regex|regex" -DWORK=folder -P ReportSays.cmake
string(REPLACE "|" ";" MODEL_FILES "${MODEL_FILES}")
string(REPLACE "|" ";" SAYS "${SAYS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${MODEL_FILES} DESTINATION ${WORK})
execute_process(COMMAND ${EXE} ${MODEL} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "exit ${_rc}:\n${_err}")
endif()
file(READ ${WORK}/${REPORT} _report)
foreach(_say ${SAYS})
  if(NOT _report MATCHES "${_say}")
    message(FATAL_ERROR "${REPORT} does not say \"${_say}\":\n${_report}")
  endif()
endforeach()
