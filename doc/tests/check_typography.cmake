# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the French spacing of the help's source: a no-break space (~ or
# U+00A0) before ":" and inside « », a narrow no-break space (U+202F) before
# ";", "!" and "?". Commands in backquotes and the window's own texts, quoted
# as the window shows them, keep their plain spaces.
#   -DSOURCE=jupiter-aide.txt
file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(window_texts
    "En cours !"
    "Observation Impossible !"
    "sous l\"horizon !"
    "A propos !")
set(failures "")
set(number 0)
foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^%")
        continue()
    endif()
    string(REGEX REPLACE "`[^`]*`" "" text "${line}")
    foreach(window_text IN LISTS window_texts)
        string(REPLACE "${window_text}" "" text "${text}")
    endforeach()
    foreach(plain " :" " ;" " !" " ?" " »" "« " "~;" "~!" " ;" " !")
        string(FIND "${text}" "${plain}" at)
        if(NOT at EQUAL -1)
            string(SUBSTRING "${text}" ${at} 30 around)
            string(APPEND failures "\n  line ${number}: \"${plain}\" in \"${around}\"")
        endif()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "${SOURCE} lacks French spacing:${failures}")
endif()
