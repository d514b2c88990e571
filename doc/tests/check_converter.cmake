# SPDX-License-Identifier: GPL-3.0-or-later
# Runs txt2rtf on the sample and compares its outputs with the expected RTF
# and HTML; then checks that a source which is not UTF-8 is refused with
# status 2.
#   -DCONVERTER=txt2rtf -DSOURCE=sample.txt -DEXPECTED=sample.rtf
#   -DEXPECTED_HTML=sample.html -DWORK=dir
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CONVERTER} ${SOURCE} ${WORK}/sample.rtf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "txt2rtf exited with ${status} on ${SOURCE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/sample.rtf ${EXPECTED}
    RESULT_VARIABLE different)
if(different)
    file(READ ${WORK}/sample.rtf got)
    file(READ ${EXPECTED} want)
    message(FATAL_ERROR "txt2rtf output differs from ${EXPECTED}\n--- want\n${want}\n--- got\n${got}")
endif()

execute_process(COMMAND ${CONVERTER} --html ${SOURCE} ${WORK}/sample.html RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "txt2rtf --html exited with ${status} on ${SOURCE}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/sample.html ${EXPECTED_HTML}
    RESULT_VARIABLE different)
if(different)
    file(READ ${WORK}/sample.html got)
    file(READ ${EXPECTED_HTML} want)
    message(FATAL_ERROR "txt2rtf --html output differs from ${EXPECTED_HTML}\n--- want\n${want}\n--- got\n${got}")
endif()

# 0xE9 alone is Latin-1 "é", not UTF-8.
string(ASCII 233 latin1_e_acute)
file(WRITE ${WORK}/latin1.txt "Caf${latin1_e_acute}\n")
execute_process(COMMAND ${CONVERTER} ${WORK}/latin1.txt ${WORK}/latin1.rtf
    RESULT_VARIABLE status ERROR_VARIABLE message)
if(NOT status EQUAL 2 OR NOT message MATCHES "latin1.txt:1: byte 4 is not valid UTF-8")
    message(FATAL_ERROR "a Latin-1 source gave status ${status} and: ${message}")
endif()
if(EXISTS ${WORK}/latin1.rtf)
    message(FATAL_ERROR "a refused source still left ${WORK}/latin1.rtf")
endif()
