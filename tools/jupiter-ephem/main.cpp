// jupiter-ephem: the teacher's table of Jupiter's satellites and of the
// observing conditions, computed by the simulator's own code.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"

namespace {

constexpr int kExitWriteError = 1;
constexpr int kExitBadArgument = 2;
constexpr std::int64_t kRowsPerChunk = 2048;  // about 600 kB of CSV
constexpr std::int64_t kMaxWorkers = 8;

// The local clock, to the second, taken as Universal Time like the
// simulator's. A clock that cannot be read gives year 0, which the command
// line then refuses with a message.
ephem::CivilTime ReadLocalClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        return {0, 1, 1, 0, 0, 0};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

enum class WriteResult { kWritten, kClosed, kFailed };

// A reader that went away (`| head`) is the normal end of a long run; any
// other failure is the user's to know about.
WriteResult WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno == EPIPE ? WriteResult::kClosed : WriteResult::kFailed;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return WriteResult::kWritten;
}

int ReportWrite(WriteResult result) {
    if (result == WriteResult::kFailed) {
        const std::string message = std::string(
                                        "jupiter-ephem : écriture impossible sur la "
                                        "sortie standard (") +
                                    std::strerror(errno) + ")\n";
        WriteAll(STDERR_FILENO, message);
        return kExitWriteError;
    }
    return 0;
}

// The rows are independent, so workers compute and format consecutive
// chunks of a round side by side, and the chunks are written in order.
int Run(const ephem::Config& config) {
    if (config.format == ephem::OutputFormat::kSvg) {
        return ReportWrite(WriteAll(STDOUT_FILENO, ephem::SvgChart(config, std::nullopt)));
    }
    const ephem::RowFormatter formatter(config.format, config.decimal_comma);
    const std::int64_t workers =
        std::clamp<std::int64_t>(std::thread::hardware_concurrency(), 1, kMaxWorkers);
    std::vector<std::string> chunks(static_cast<std::size_t>(workers));
    formatter.AppendHeader(chunks[0]);
    for (std::int64_t round_first = 0; round_first < config.count;
         round_first += workers * kRowsPerChunk) {
        const std::int64_t round_rows =
            std::min(config.count - round_first, workers * kRowsPerChunk);
        const std::int64_t chunk_count = (round_rows + kRowsPerChunk - 1) / kRowsPerChunk;
        const auto format_chunk = [&](std::int64_t chunk) {
            const std::int64_t first = round_first + chunk * kRowsPerChunk;
            const std::int64_t rows = std::min(kRowsPerChunk, round_first + round_rows - first);
            formatter.AppendRows(config, first, rows, chunks[static_cast<std::size_t>(chunk)]);
        };
        {
            std::vector<std::jthread> threads;
            for (std::int64_t chunk = 1; chunk < chunk_count; ++chunk) {
                threads.emplace_back(format_chunk, chunk);
            }
            format_chunk(0);
        }
        for (std::int64_t chunk = 0; chunk < chunk_count; ++chunk) {
            std::string& text = chunks[static_cast<std::size_t>(chunk)];
            const WriteResult result = WriteAll(STDOUT_FILENO, text);
            if (result != WriteResult::kWritten) {
                return ReportWrite(result);
            }
            text.clear();
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const ephem::ParsedCommandLine parsed = ephem::ParseCommandLine(arguments, ReadLocalClock());
    switch (parsed.action) {
        case ephem::ParsedCommandLine::Action::kHelp:
            return ReportWrite(WriteAll(STDOUT_FILENO, ephem::HelpText()));
        case ephem::ParsedCommandLine::Action::kVersion:
            return ReportWrite(
                WriteAll(STDOUT_FILENO, "jupiter-ephem " JUPITER_EPHEM_VERSION "\n"));
        case ephem::ParsedCommandLine::Action::kError:
            WriteAll(STDERR_FILENO, "jupiter-ephem : " + parsed.error + "\n");
            return kExitBadArgument;
        case ephem::ParsedCommandLine::Action::kRun:
            break;
    }
    return Run(parsed.config);
}
