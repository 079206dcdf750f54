# Calculates a copy of a model with lines added to its data file and expects
# a failure: the exit status is not 0, standard error matches MESSAGE, the
# report REPORT matches each "|"-separated expression of SAYS and none of
# NOT_SAYS (the other reports are written all the same).
#   cmake -DEXE=dralo-calc -DMODEL_FILES="a|b" -DMODEL=name.drl -DADD="key=value|..."
#         -DMESSAGE=regex -DREPORT=file -DSAYS="regex|..." -DNOT_SAYS="regex|..." -DWORK=folder
#         -P SideNotComputed.cmake
string(REPLACE "|" ";" MODEL_FILES "${MODEL_FILES}")
string(REPLACE "|" ";" ADD "${ADD}")
string(REPLACE "|" ";" SAYS "${SAYS}")
string(REPLACE "|" ";" NOT_SAYS "${NOT_SAYS}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${MODEL_FILES} DESTINATION ${WORK})
foreach(_line ${ADD})
  file(APPEND ${WORK}/${MODEL} "${_line}\r\n")
endforeach()
execute_process(COMMAND ${EXE} ${MODEL} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "exit 0:\n${_err}")
endif()
if(NOT _err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "standard error does not say \"${MESSAGE}\":\n${_err}")
endif()
file(READ ${WORK}/${REPORT} _report)
foreach(_say ${SAYS})
  if(NOT _report MATCHES "${_say}")
    message(FATAL_ERROR "${REPORT} does not say \"${_say}\":\n${_report}")
  endif()
endforeach()
foreach(_say ${NOT_SAYS})
  if(_report MATCHES "${_say}")
    message(FATAL_ERROR "${REPORT} says \"${_say}\":\n${_report}")
  endif()
endforeach()
