// SPDX-License-Identifier: GPL-3.0-or-later
// The notebook's saves on a real file system, with a process killed during
// them: the native build's, since WASI has neither processes nor signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/notebook.h"
#include "tests/core/notebook_fixture.h"

extern char** environ;

namespace simulator::notebook {
namespace {

using testing_support::FilledNotebook;
using testing_support::kGroup;

// ---- Saves that a crash cannot tear ---------------------------------------------

// A helper saves notebooks of growing size in a loop; it is killed at random
// moments, and the file it leaves must always be one whole notebook.
TEST(NotebookFileTest, AProcessKilledDuringSavesLeavesAWholeNotebook) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("notebook-kill-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / StoredFileName(kGroup)).string();
    std::random_device device;
    const unsigned seed = device();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 25; ++round) {
        std::filesystem::remove(path);
        int out[2];
        ASSERT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* const argv[] = {const_cast<char*>(NOTEBOOK_SAVE_LOOP),
                              const_cast<char*>(path.c_str()), nullptr};
        pid_t child = 0;
        ASSERT_EQ(posix_spawn(&child, NOTEBOOK_SAVE_LOOP, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // The k-th byte says the k-th save has begun; a few microseconds
        // more put the kill anywhere within it.
        const int saves = std::uniform_int_distribution<int>(1, 80)(random);
        char byte;
        for (int got = 0; got < saves && read(out[0], &byte, 1) == 1; ++got) {
        }
        for (int spin = std::uniform_int_distribution<int>(0, 20000)(random); spin > 0; --spin) {
            asm volatile("" ::: "memory");
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(out[0]);
        ASSERT_TRUE(WIFSIGNALED(status));

        const std::optional<std::string> content = ReadWholeFile(path);
        if (saves == 1 && !content) {
            continue;  // killed before its first save was whole
        }
        ASSERT_TRUE(content) << "round " << round << " after " << saves << " saves";
        const ImportResult back = FromCsv(*content, kGroup);
        ASSERT_TRUE(back.notebook) << "round " << round << ": " << back.refusal;
        const int nights = static_cast<int>(back.notebook->nights().size());
        EXPECT_EQ(*back.notebook, FilledNotebook(nights)) << "round " << round;
    }
    std::filesystem::remove_all(folder);
}

TEST(NotebookFileTest, SaveReplacesTheFileAndSaysWhyItCannot) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("notebook-save-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "releve.csv").string();
    ASSERT_EQ(SaveAtomically(path, "ancien"), "");
    ASSERT_EQ(SaveAtomically(path, "nouveau"), "");
    EXPECT_EQ(ReadWholeFile(path), "nouveau");
    EXPECT_FALSE(std::filesystem::exists(path + ".nouveau"));
    const std::string refused = SaveAtomically((folder / "absent" / "releve.csv").string(), "x");
    EXPECT_NE(refused.find("création de "), std::string::npos) << refused;
    EXPECT_EQ(ReadWholeFile((folder / "absent.csv").string()), std::nullopt);
    EXPECT_EQ(StoredFileName(kGroup), "releve-graine-2-20260320-210000.csv");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace simulator::notebook
