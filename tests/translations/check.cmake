# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Linguist update over the sources into copies of the translation files and fails when an
# entry is unfinished or missing afterwards (a new source text arrives unfinished).
#   cmake -DLUPDATE=... -DSOURCE_LIST=... -DTS_DIR=... -DWORK_DIR=... -P check.cmake
file(GLOB ts_files "${TS_DIR}/*.ts")
if(NOT ts_files)
    message(FATAL_ERROR "no translation files in ${TS_DIR}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(failed FALSE)
foreach(ts IN LISTS ts_files)
    get_filename_component(name "${ts}" NAME)
    set(copy "${WORK_DIR}/${name}")
    file(COPY_FILE "${ts}" "${copy}")
    execute_process(
        COMMAND "${LUPDATE}" -silent -locations none -no-ui-lines "@${SOURCE_LIST}" -ts "${copy}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "lupdate failed on ${name}: ${output}")
        set(failed TRUE)
        continue()
    endif()
    file(READ "${copy}" content)
    string(REGEX MATCHALL "<source>[^<]*</source>[ \n\t]*(<comment>[^<]*</comment>[ \n\t]*)?<translation type=\"unfinished\"" unfinished "${content}")
    string(REGEX MATCHALL "<translation type=\"unfinished\"" marks "${content}")
    string(REGEX MATCHALL "<numerusform></numerusform>" emptyPlurals "${content}")
    list(LENGTH marks count)
    list(LENGTH emptyPlurals emptyCount)
    if(count GREATER 0 OR emptyCount GREATER 0)
        message(SEND_ERROR "${name}: ${count} unfinished or missing entries, ${emptyCount} empty plural forms")
        foreach(entry IN LISTS unfinished)
            string(REGEX REPLACE "<translation.*" "" entry "${entry}")
            message("    ${entry}")
        endforeach()
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "translations are incomplete: run the update_translations target, translate, and commit the .ts files")
endif()
