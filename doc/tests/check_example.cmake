# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the worked example's table in the help source against the program's
# own numbers: for each row, the date and Callisto's offset in pixels (the
# simulator's MoonDx4) from jupiter-ephem for the same instant, and the offset
# in Jupiter radii, pixels / 7 to one decimal. Rows of bad weather name only
# their date, and are exactly the nights that seed 0 (the simulator's
# default) loses, by jupiter-ephem's weather column.
#   -DEPHEM=jupiter-ephem -DSOURCE=jupiter-aide.txt -DWORK=dir
file(MAKE_DIRECTORY ${WORK})
set(first_instant "2026-03-20 21:00")

file(STRINGS ${SOURCE} lines ENCODING UTF-8)
set(rows "")
set(inside FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^% début du tableau de l'exemple")
        set(inside TRUE)
    elseif(line MATCHES "^% fin du tableau de l'exemple")
        set(inside FALSE)
    elseif(inside AND line MATCHES "^\\| [0-9]")
        list(APPEND rows "${line}")
    endif()
endforeach()
list(LENGTH rows count)
if(count EQUAL 0)
    message(FATAL_ERROR "no table between the markers of the worked example in ${SOURCE}")
endif()

execute_process(
    COMMAND ${EPHEM} --from ${first_instant} --count ${count} --seed 0 --format csv
    OUTPUT_FILE ${WORK}/example.csv RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "jupiter-ephem exited with ${status}")
endif()
file(STRINGS ${WORK}/example.csv csv)
list(POP_FRONT csv header)
string(REPLACE "," ";" header "${header}")
list(FIND header date date_column)
list(FIND header dx4 dx4_column)
list(FIND header weather weather_column)

set(failures "")
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    list(GET rows ${index} row)
    list(GET csv ${index} record)
    string(REPLACE "," ";" record "${record}")
    list(GET record ${date_column} iso_date)
    list(GET record ${dx4_column} pixels)
    list(GET record ${weather_column} bad_weather)

    # The title's date: day/month/year without leading zeros.
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${iso_date}")
    math(EXPR day "${CMAKE_MATCH_3}")
    math(EXPR month "${CMAKE_MATCH_2}")
    set(want_date "${day}/${month}/${CMAKE_MATCH_1}")

    # Radii to one decimal, halves away from zero, with a decimal comma.
    set(sign "")
    set(magnitude ${pixels})
    if(pixels LESS 0)
        set(sign "−")
        math(EXPR magnitude "-(${pixels})")
    endif()
    math(EXPR tenths "(${magnitude} * 20 + 7) / 14")
    math(EXPR whole "${tenths} / 10")
    math(EXPR decimal "${tenths} % 10")
    set(want_radii "${sign}${whole},${decimal}")
    set(want_pixels "${sign}${magnitude}")

    string(REGEX REPLACE "^\\| *| *\\|$" "" cells "${row}")
    string(REGEX REPLACE " *\\| *" ";" cells "${cells}")
    list(GET cells 0 step)
    list(GET cells 1 got_date)
    list(GET cells 2 got_pixels)
    list(GET cells 3 got_radii)
    if(NOT step EQUAL index)
        string(APPEND failures "\n  row ${index}: step ${step}, want ${index}")
    endif()
    if(NOT got_date STREQUAL want_date)
        string(APPEND failures "\n  row ${index}: date ${got_date}, want ${want_date}")
    endif()
    if(got_pixels STREQUAL "mauvais temps" AND NOT bad_weather EQUAL 1)
        string(APPEND failures "\n  row ${index} (${want_date}): bad weather, but seed 0 "
            "keeps that night clear")
    elseif(NOT got_pixels STREQUAL "mauvais temps" AND bad_weather EQUAL 1)
        string(APPEND failures "\n  row ${index} (${want_date}): seed 0 loses that night")
    endif()
    if(NOT got_pixels STREQUAL "mauvais temps")
        if(NOT got_pixels STREQUAL want_pixels OR NOT got_radii STREQUAL want_radii)
            string(APPEND failures "\n  row ${index} (${want_date}): ${got_pixels} px, "
                "${got_radii} radii; the program gives ${want_pixels} px, ${want_radii} radii")
        endif()
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "the worked example's table disagrees with jupiter-ephem --from "
        "\"${first_instant}\":${failures}")
endif()
message(STATUS "${count} rows of the worked example agree with jupiter-ephem")
