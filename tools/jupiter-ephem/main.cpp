// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem: the teacher's table of Jupiter's satellites and of the
// observing conditions, computed by the simulator's own code.
#include <csignal>

#include "tools/jupiter-ephem/run.h"

int main(int argc, char** argv) {
    // A reader that goes away (`| head`) ends the run quietly, as a failed write.
    std::signal(SIGPIPE, SIG_IGN);
    return ephem::Main(argc, argv);
}
