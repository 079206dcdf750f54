# Calculates a copy of a model, whose graphic report definition has figures
# enabled, with a copy of dralo-calc whose parameter file sets the image
# type, in a folder that already holds files under the figures' names (a
# bitmap of another model, a picture of the user's). The driver writes no
# figure (they belong to the graphic output window): those files stay as
# they were, and the report definition names no figure.
#   cmake -DEXE=dralo-calc -DSTRINGS=Dralo.str -DSTARTUP="Dralo.drl|Dralo.bmp" -DPRM=Dralo.prm
#         -DIMGT=type -DMODEL_FILES="a|b" -DMODEL=name.drl -DKEPT="name1.png|name2.png"
#         -DWORK=folder -P NoFigures.cmake
string(REPLACE "|" ";" MODEL_FILES "${MODEL_FILES}")
string(REPLACE "|" ";" KEPT "${KEPT}")
string(REPLACE "|" ";" STARTUP "${STARTUP}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/program ${WORK}/model)
get_filename_component(_driver ${EXE} NAME)
file(COPY ${EXE} ${STRINGS} ${STARTUP} DESTINATION ${WORK}/program)
file(READ ${PRM} _prm)
string(REGEX REPLACE "imgt=[^\r\n]*" "imgt=${IMGT}" _prm "${_prm}")
if(NOT _prm MATCHES "imgt=${IMGT}")
  message(FATAL_ERROR "${PRM} has no imgt line")
endif()
file(WRITE ${WORK}/program/Dralo.prm "${_prm}")
file(COPY ${MODEL_FILES} DESTINATION ${WORK}/model)
foreach(_kept ${KEPT})
  file(WRITE ${WORK}/model/${_kept} "the user's ${_kept}")
endforeach()

execute_process(COMMAND ${WORK}/program/${_driver} ${MODEL} WORKING_DIRECTORY ${WORK}/model
  RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "exit ${_rc}:\n${_err}")
endif()
foreach(_kept ${KEPT})
  file(READ ${WORK}/model/${_kept} _now)
  if(NOT _now STREQUAL "the user's ${_kept}")
    message(FATAL_ERROR "${_kept} was written over")
  endif()
endforeach()
get_filename_component(_name ${MODEL} NAME_WE)
file(STRINGS ${WORK}/model/${_name}.bri _lines REGEX "^GRA")
if(NOT "${_lines}" STREQUAL "")
  message(FATAL_ERROR "the report definition names \"${_lines}\", which the driver did not write")
endif()
