// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem for the browser: the native program's run, as a WebAssembly
// command that the teacher's page runs with its arguments. The page has one
// thread, so the rows are formatted on it, chunk by chunk.
#include "tools/jupiter-ephem/run.h"

int main(int argc, char** argv) {
    return ephem::Main(argc, argv);
}
