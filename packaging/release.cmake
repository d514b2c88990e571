# SPDX-License-Identifier: GPL-3.0-or-later
# The release being built: its version is the project's, and its date is
# the one of the top entry of packaging/changelog, the Debian changelog. The
# top entry must name the project's version, so every release has its entry.
# Sets JUPITER_RELEASE_DATE (YYYY-MM-DD), used by the metainfo and the
# manual pages.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} changelog_lines)

list(GET changelog_lines 0 top_entry)
if(NOT top_entry MATCHES "^jupiter \\(([^) ]+)\\) ")
    message(FATAL_ERROR "${changelog}: the first line should read \"jupiter (VERSION) unstable; "
        "urgency=medium\", not \"${top_entry}\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${changelog} starts with version ${CMAKE_MATCH_1} but the project is "
        "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} at the top")
endif()

# The top entry's trailer: " -- Name <address>  Sun, 20 Dec 2026 12:00:00 +0000".
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
unset(JUPITER_RELEASE_DATE)
foreach(line IN LISTS changelog_lines)
    if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
        set(day ${CMAKE_MATCH_1})
        set(year ${CMAKE_MATCH_3})
        list(FIND months ${CMAKE_MATCH_2} month_index)
        if(month_index LESS 0)
            message(FATAL_ERROR "${changelog}: unknown month in \"${line}\"")
        endif()
        math(EXPR month "${month_index} + 1")
        string(LENGTH "${day}" day_digits)
        if(day_digits EQUAL 1)
            set(day 0${day})
        endif()
        if(month LESS 10)
            set(month 0${month})
        endif()
        set(JUPITER_RELEASE_DATE ${year}-${month}-${day})
        break()
    endif()
endforeach()
if(NOT DEFINED JUPITER_RELEASE_DATE)
    message(FATAL_ERROR "${changelog}: the top entry has no \" -- Name <address>  date\" line")
endif()
