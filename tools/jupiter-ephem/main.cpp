// SPDX-License-Identifier: GPL-3.0-or-later
// jupiter-ephem: the teacher's table of Jupiter's satellites and of the
// observing conditions, computed by the simulator's own code.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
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
simulator::CivilTime ReadLocalClock() {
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
                                        "jupiter-ephem\u00a0: écriture impossible sur la "
                                        "sortie standard (") +
                                    std::strerror(errno) + ")\n";
        WriteAll(STDERR_FILENO, message);
        return kExitWriteError;
    }
    return 0;
}

// The processors this process may run on, which taskset or a container can
// make fewer than the machine has.
std::int64_t UsableProcessors() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        return CPU_COUNT(&allowed);
    }
    return std::thread::hardware_concurrency();
}

// Workers of a run: by default one a processor, up to kMaxWorkers. The
// environment variable JUPITER_EPHEM_WORKERS (1 to 64) chooses another
// count, for timing the tool; the output does not depend on it.
std::int64_t WorkerCount() {
    if (const char* chosen = std::getenv("JUPITER_EPHEM_WORKERS")) {
        std::int64_t count = 0;
        const std::string_view text(chosen);
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), count);
        if (parsed.ec == std::errc{} && parsed.ptr == text.data() + text.size() && count >= 1 &&
            count <= 64) {
            return count;
        }
    }
    return std::clamp<std::int64_t>(UsableProcessors(), 1, kMaxWorkers);
}

// The text of one chunk of rows. Each slot sits on cache lines of its own,
// so that a worker appending to its text never touches another's lines.
struct alignas(64) ChunkSlot {
    std::string text;
    bool ready = false;  // formatted, not yet written; guarded by the ring's mutex
};

// The rows are independent: a pool of workers formats consecutive chunks,
// each claiming the next chunk and formatting it into a slot of a ring,
// while the calling thread writes the slots out in the order of the chunks.
// A worker waits only when it runs a whole ring ahead of the writing.
class ChunkPipeline {
  public:
    ChunkPipeline(const ephem::Config& config, const ephem::RowFormatter& formatter,
                  std::int64_t workers)
        : config_(config),
          formatter_(formatter),
          chunk_count_((config.count + kRowsPerChunk - 1) / kRowsPerChunk),
          slots_(static_cast<std::size_t>(2 * workers)) {
        for (std::int64_t w = 0; w < workers; ++w) {
            threads_.emplace_back([this] { Work(); });
        }
    }
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    ~ChunkPipeline() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        slot_freed_.notify_all();
    }

    // Writes every chunk in order; stops at the first write that fails.
    WriteResult WriteInOrder() {
        for (std::int64_t chunk = 0; chunk < chunk_count_; ++chunk) {
            ChunkSlot& slot = SlotOf(chunk);
            {
                std::unique_lock lock(mutex_);
                slot_ready_.wait(lock, [&] { return slot.ready; });
            }
            const WriteResult result = WriteAll(STDOUT_FILENO, slot.text);
            if (result != WriteResult::kWritten) {
                return result;
            }
            slot.text.clear();
            {
                const std::lock_guard lock(mutex_);
                slot.ready = false;
                written_ = chunk + 1;
            }
            slot_freed_.notify_all();
        }
        return WriteResult::kWritten;
    }

  private:
    ChunkSlot& SlotOf(std::int64_t chunk) {
        return slots_[static_cast<std::size_t>(chunk) % slots_.size()];
    }

    void Work() {
        const auto ring = static_cast<std::int64_t>(slots_.size());
        for (;;) {
            const std::int64_t chunk = next_chunk_.fetch_add(1, std::memory_order_relaxed);
            if (chunk >= chunk_count_) {
                return;
            }
            {
                std::unique_lock lock(mutex_);
                slot_freed_.wait(lock, [&] { return stopping_ || chunk < written_ + ring; });
                if (stopping_) {
                    return;
                }
            }
            ChunkSlot& slot = SlotOf(chunk);
            const std::int64_t first = chunk * kRowsPerChunk;
            formatter_.AppendRows(config_, first, std::min(kRowsPerChunk, config_.count - first),
                                  slot.text);
            {
                const std::lock_guard lock(mutex_);
                slot.ready = true;
            }
            slot_ready_.notify_one();
        }
    }

    const ephem::Config& config_;
    const ephem::RowFormatter& formatter_;
    const std::int64_t chunk_count_;
    std::vector<ChunkSlot> slots_;
    std::atomic<std::int64_t> next_chunk_{0};
    std::mutex mutex_;
    std::condition_variable slot_ready_;
    std::condition_variable slot_freed_;
    std::int64_t written_ = 0;           // chunks written out, guarded by mutex_
    bool stopping_ = false;              // guarded by mutex_
    std::vector<std::jthread> threads_;  // last, so that they end before the rest goes
};

int Run(const ephem::Config& config) {
    if (config.format == ephem::OutputFormat::kSvg) {
        return ReportWrite(
            WriteAll(STDOUT_FILENO, ephem::SvgChart(config, ephem::RunWeather(config))));
    }
    const ephem::RowFormatter formatter(config.format, config.decimal_comma,
                                        config.weather_seed.has_value());
    std::string header;
    formatter.AppendHeader(header);
    const WriteResult header_result = WriteAll(STDOUT_FILENO, header);
    if (header_result != WriteResult::kWritten) {
        return ReportWrite(header_result);
    }
    ChunkPipeline pipeline(config, formatter, WorkerCount());
    // Reported before the pipeline stops its workers, while errno still
    // tells why the write failed.
    return ReportWrite(pipeline.WriteInOrder());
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
            WriteAll(STDERR_FILENO, "jupiter-ephem\u00a0: " + parsed.error + "\n");
            return kExitBadArgument;
        case ephem::ParsedCommandLine::Action::kRun:
            break;
    }
    return Run(parsed.config);
}
