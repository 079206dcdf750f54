# Runs the driver on a copy of MODEL in the working folder, where its result
# files go too, and checks that the copy's bytes are as they were: the driver
# never writes its input file. The exit status must be EXIT (0 without it)
# and, with MESSAGE, standard error must match it.
#   cmake -DEXE=driver -DMODEL=model [-DEXIT=3] [-DMESSAGE=regex] -P InputUnchanged.cmake
if(NOT DEFINED EXIT)
  set(EXIT 0)
endif()
get_filename_component(_name ${MODEL} NAME)
file(COPY ${MODEL} DESTINATION ${CMAKE_CURRENT_BINARY_DIR})
file(SHA256 ${_name} _before)
execute_process(COMMAND ${EXE} ${_name} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
if(NOT _rc EQUAL EXIT)
  message(FATAL_ERROR "exit status ${_rc}, not ${EXIT}:\n${_out}${_err}")
endif()
if(DEFINED MESSAGE AND NOT _err MATCHES "${MESSAGE}")
  message(FATAL_ERROR "standard error did not say \"${MESSAGE}\":\n${_err}")
endif()
file(SHA256 ${_name} _after)
if(NOT _before STREQUAL _after)
  message(FATAL_ERROR "${_name} was changed by the calculation")
endif()
