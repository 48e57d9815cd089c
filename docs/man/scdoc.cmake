# SPDX-License-Identifier: GPL-3.0-or-later

# Turns one scdoc source into a roff page compressed as Debian wants it (gzip -9n: no name, no
# time stamp, so that the package is reproducible).
#   cmake -DSCDOC=... -DINPUT=page.1.scd -DOUTPUT=page.1.gz -P scdoc.cmake
get_filename_component(roff "${OUTPUT}" NAME_WLE)
get_filename_component(folder "${OUTPUT}" DIRECTORY)
execute_process(COMMAND "${SCDOC}" INPUT_FILE "${INPUT}" OUTPUT_FILE "${folder}/${roff}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "scdoc failed on ${INPUT}")
endif()
execute_process(COMMAND gzip -9nf "${folder}/${roff}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${folder}/${roff}")
endif()
