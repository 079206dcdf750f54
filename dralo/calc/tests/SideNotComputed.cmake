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
if(_rc EQUAL 0 OR NOT _err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "expected a failure saying \"${MESSAGE}\"; exit ${_rc}:\n${_err}")
endif()
# What the report says and does not say, all of it at once.
file(READ ${WORK}/${REPORT} _report)
set(_wrong "")
foreach(_expression IN LISTS SAYS NOT_SAYS)
  set(_says FALSE)
  if(_report MATCHES "${_expression}")
    set(_says TRUE)
  endif()
  list(FIND SAYS "${_expression}" _wanted)
  if((_wanted GREATER -1) AND NOT _says)
    string(APPEND _wrong "does not say \"${_expression}\"\n")
  elseif((_wanted EQUAL -1) AND _says)
    string(APPEND _wrong "says \"${_expression}\"\n")
  endif()
endforeach()
if(_wrong)
  message(FATAL_ERROR "${REPORT} ${_wrong}${_report}")
endif()
