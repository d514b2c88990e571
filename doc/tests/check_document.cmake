# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the built help document: an RTF file of 7-bit ASCII whose groups
# balance, with French accents escaped and each part of the help present.
#   -DDOCUMENT=jupiter.doc
if(NOT EXISTS ${DOCUMENT})
    message(FATAL_ERROR "${DOCUMENT} was not built")
endif()
file(READ ${DOCUMENT} text)
if(NOT text MATCHES "^{\\\\rtf1\\\\ansi")
    message(FATAL_ERROR "${DOCUMENT} does not start as an RTF document ({\\rtf1\\ansi)")
endif()

file(READ ${DOCUMENT} hex HEX)
string(REGEX MATCHALL ".." bytes "${hex}")
list(FILTER bytes INCLUDE REGEX "^[89a-f]")
list(LENGTH bytes high)
if(high GREATER 0)
    message(FATAL_ERROR "${DOCUMENT} holds ${high} bytes outside 7-bit ASCII")
endif()

# Escaped backslashes and braces are text, not groups.
string(REPLACE "\\\\" "" plain "${text}")
string(REPLACE "\\{" "" plain "${plain}")
string(REPLACE "\\}" "" plain "${plain}")
string(REGEX MATCHALL "{" opening "${plain}")
string(REGEX MATCHALL "}" closing "${plain}")
list(LENGTH opening opened)
list(LENGTH closing closed)
if(NOT opened EQUAL closed)
    message(FATAL_ERROR "${DOCUMENT}: ${opened} groups opened, ${closed} closed")
endif()
if(NOT text MATCHES "}\n$")
    message(FATAL_ERROR "${DOCUMENT} does not end with the document's closing brace")
endif()

# One phrase of each part, as RTF writes it (\'e8 for è, \'e9 for é).
foreach(phrase
        "Ce que montre l'\\'e9cran"
        "III\\~: Ganym\\'e8de"
        "La raquette (N, S, E, O)"
        "Le suivi"
        "Le chronom\\'e8tre"
        "Temps r\\'e9el"
        "1 jour / pas"
        "+ 1 jour"
        "Il fait mauvais temps...      Observation Impossible !"
        "JUPITER est sous l\"horizon !"
        "Mesurer la masse de Jupiter"
        "7\\~pixels pour un rayon de Jupiter"
        "71\\~492"
        "M = 4\\u960?"
        "Bien mesurer\\~: quatre pi\\'e8ges"
        "Ce que la classe doit trouver"
        "Un exemple complet"
        "jupiter \\_\\_date \"2026\\_03\\_20 21:00\" \\_\\_seed 0"
        "enseignant.html"
        "jupiter.html?date=2026\\_03\\_20T21:00&seed=2&day\\_steps"
        "Pr\\'e9parer une s\\'e9ance"
        "temps universel"
        "Ni r\\'e9fraction ni cr\\'e9puscule"
        "longitude 3,36\\'b0 est, latitude 44,0\\'b0 nord")
    string(FIND "${text}" "${phrase}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${DOCUMENT} lacks \"${phrase}\"")
    endif()
endforeach()

# A command is broken across lines only at its blanks: every hyphen in
# one is the no-break hyphen (\_), so that "--day-steps" stays whole.
string(REGEX MATCHALL "{\\\\f2 [^}]*}" commands "${text}")
foreach(command IN LISTS commands)
    if(command MATCHES "-")
        message(FATAL_ERROR "${DOCUMENT}: the command ${command} can break at a hyphen")
    endif()
endforeach()

# The installed copy's place comes from the prefix the tree was configured
# with, with no placeholder left behind.
string(FIND "${text}" "${DATA_DIR}/jupiter.doc" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${DOCUMENT} does not name the installed copy ${DATA_DIR}/jupiter.doc")
endif()
if(text MATCHES "@[A-Z_]+@")
    message(FATAL_ERROR "${DOCUMENT} holds the unreplaced placeholder ${CMAKE_MATCH_0}")
endif()
