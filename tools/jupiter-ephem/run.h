// SPDX-License-Identifier: GPL-3.0-or-later
// One run of jupiter-ephem, whatever calls it: the native program, the
// teacher's page (compiled to WebAssembly) and the desktop's preparation of
// a session all give the same arguments the same bytes and the same status.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/clock_instant.h"

namespace ephem {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a failed write, or memory that could not be had
inline constexpr int kExitBadArgument = 2;

// Where a run writes its output or its messages.
class Output {
  public:
    virtual ~Output() = default;
    // Writes all of `bytes`; returns 0, or the errno value of the failure
    // (EPIPE for a reader that went away).
    virtual int Write(std::string_view bytes) = 0;
};

// An open file descriptor of the process, such as standard output.
class DescriptorOutput final : public Output {
  public:
    explicit DescriptorOutput(int descriptor) : descriptor_(descriptor) {}
    int Write(std::string_view bytes) override;

  private:
    int descriptor_;
};

// Kept in memory.
class StringOutput final : public Output {
  public:
    int Write(std::string_view bytes) override;
    std::string text;
};

// The program run with `arguments` (those after the program's name), `now`
// standing for the computer's clock (see ParseCommandLine): writes the rows,
// the chart, the help or the version on `out`, a refusal or a failure on
// `err`, and returns the exit status.
int Run(std::span<const std::string_view> arguments, const simulator::CivilTime& now, Output& out,
        Output& err);

struct RunResult {
    int status = kExitSuccess;
    std::string out;
    std::string err;
};

// The same, kept in memory: for a caller that saves the outputs itself.
RunResult Run(std::span<const std::string_view> arguments, const simulator::CivilTime& now);

// A process's main: the arguments after argv[0], the computer's clock read
// by ReadLocalClock, standard output and standard error.
int Main(int argc, char** argv);

}  // namespace ephem
