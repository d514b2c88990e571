// SPDX-License-Identifier: GPL-3.0-or-later
// Saves notebooks of 1, 2, 3 ... nights (then again from 1) to one file, for
// ever, writing one byte on its standard output before each save, so that
// the test that kills it knows a save is under way.
//
//   notebook_save_loop PATH [--in-place]
// --in-place writes over the file itself instead, to show what the test
// catches when a save is not atomic.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "tests/core/notebook_fixture.h"

namespace {

void SaveInPlace(const char* path, const std::string& content) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Two halves, as a slow disc would take them.
    const std::size_t half = content.size() / 2;
    (void)!write(fd, content.data(), half);
    fsync(fd);
    (void)!write(fd, content.data() + half, content.size() - half);
    close(fd);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: notebook_save_loop PATH [--in-place]\n");
        return 2;
    }
    const bool in_place = argc > 2 && std::strcmp(argv[2], "--in-place") == 0;
    for (int n = 1;; n = n % 60 + 1) {
        const std::string csv =
            simulator::notebook::ToCsv(simulator::notebook::testing_support::FilledNotebook(n));
        if (write(STDOUT_FILENO, "s", 1) != 1) {
            return 1;
        }
        if (in_place) {
            SaveInPlace(argv[1], csv);
        } else if (!simulator::notebook::SaveAtomically(argv[1], csv).empty()) {
            return 1;
        }
    }
}
