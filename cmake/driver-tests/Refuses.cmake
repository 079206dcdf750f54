# Runs a driver on a model it must refuse: the exit status is not 0 and
# standard error matches MESSAGE.
#   cmake -DEXE=driver -DMODEL=model -DMESSAGE=regex -P Refuses.cmake
execute_process(COMMAND ${EXE} ${MODEL} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(_rc EQUAL 0)
  message(FATAL_ERROR "the model was calculated:\n${_out}${_err}")
endif()
if(NOT _err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "the refusal did not say \"${MESSAGE}\":\n${_err}")
endif()
