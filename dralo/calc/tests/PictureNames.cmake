# Calculates a copy of a model with a copy of dralo-calc whose parameter file
# sets the image type, and checks that the report definition names the
# figures of the enabled graphic report entries with that format's
# extension, and nothing else.
#   cmake -DEXE=dralo-calc -DSTRINGS=Dralo.str -DSTARTUP="Dralo.drl|Dralo.bmp" -DPRM=Dralo.prm
#         -DIMGT=type -DMODEL_FILES="a|b" -DMODEL=name.drl -DFIGURES="GRA1 name1.png|..."
#         -DWORK=folder -P PictureNames.cmake
string(REPLACE "|" ";" MODEL_FILES "${MODEL_FILES}")
string(REPLACE "|" ";" FIGURES "${FIGURES}")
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

execute_process(COMMAND ${WORK}/program/${_driver} ${MODEL} WORKING_DIRECTORY ${WORK}/model
  RESULT_VARIABLE _rc ERROR_VARIABLE _err OUTPUT_QUIET)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "exit ${_rc}:\n${_err}")
endif()
get_filename_component(_name ${MODEL} NAME_WE)
file(STRINGS ${WORK}/model/${_name}.bri _lines REGEX "^GRA")
if(NOT "${_lines}" STREQUAL "${FIGURES}")
  message(FATAL_ERROR "the report definition names \"${_lines}\", not \"${FIGURES}\"")
endif()
