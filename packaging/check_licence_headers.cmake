# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file of the tree names its licence in its first lines, in
# its own comment syntax:  SPDX-License-Identifier: GPL-3.0-or-later
# Sources are the code, the build and install files, the scripts, the
# window's layout and resource list and the help's text source; pictures,
# test samples and documents are not. Build folders (build*/) are skipped.
#   -DROOT=source-tree
set(names
    *.cpp *.h *.py *.sh *.cmake *.in *.ui *.qrc CMakeLists.txt Makefile
    .clang-format .gitignore *.js *.mjs *.css)
set(globs ${ROOT}/.ci/run ${ROOT}/doc/jupiter-aide.txt ${ROOT}/web/*.html)
foreach(name IN LISTS names)
    list(APPEND globs ${ROOT}/${name})
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT} ${globs})
list(FILTER sources EXCLUDE REGEX "^(build[^/]*|_[^/]*|\\.git)/")
# The browser tests' driver, installed from the npm registry.
list(FILTER sources EXCLUDE REGEX "(^|/)node_modules/")
list(LENGTH sources count)
if(count LESS 50)
    message(FATAL_ERROR "only ${count} sources found under ${ROOT}: not the project's tree?")
endif()

set(missing)
foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} head LIMIT_COUNT 3)
    if(NOT head MATCHES "SPDX-License-Identifier: [A-Za-z0-9.+-]+")
        list(APPEND missing ${source})
    endif()
endforeach()
if(missing)
    list(JOIN missing "\n  " listed)
    message(FATAL_ERROR "sources without an \"SPDX-License-Identifier: GPL-3.0-or-later\" "
        "line among their first three:\n  ${listed}")
endif()
message(STATUS "${count} sources carry their licence identifier")
