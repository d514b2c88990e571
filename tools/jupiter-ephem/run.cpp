// SPDX-License-Identifier: GPL-3.0-or-later
// A run of jupiter-ephem: the command line read, and the rows, documents,
// help or refusal written out. Long runs of rows are formatted by a pool of
// workers where the build has threads.
#include "tools/jupiter-ephem/run.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#if JUPITER_EPHEM_THREADS
#include <sched.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#endif

#include "core/system_error.h"
#include "tools/jupiter-ephem/chart.h"
#include "tools/jupiter-ephem/format.h"
#include "tools/jupiter-ephem/local_clock.h"
#include "tools/jupiter-ephem/options.h"
#include "tools/jupiter-ephem/row.h"
#include "tools/jupiter-ephem/solution.h"

namespace ephem {

int DescriptorOutput::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int StringOutput::Write(std::string_view bytes) {
    text.append(bytes);
    return 0;
}

namespace {

constexpr std::int64_t kRowsPerChunk = 2048;  // about 600 kB of CSV
constexpr std::string_view kMessagePrefix = "jupiter-ephem\u00a0: ";

// A reader that went away (`| head`) is the normal end of a long run; any
// other failure is the user's to know about.
int ReportWrite(int error_number, Output& err) {
    if (error_number == 0 || error_number == EPIPE) {
        return 0;
    }
    const std::string message = std::string(kMessagePrefix) +
                                "écriture impossible sur la sortie standard (" +
                                simulator::SystemErrorText(error_number) + ")\n";
    err.Write(message);
    return kExitFailure;
}

std::int64_t ChunkCount(const Config& config) {
    return (config.count + kRowsPerChunk - 1) / kRowsPerChunk;
}

void AppendChunk(const Config& config, const RowFormatter& formatter, std::int64_t chunk,
                 std::string& text) {
    const std::int64_t first = chunk * kRowsPerChunk;
    formatter.AppendRows(config, first, std::min(kRowsPerChunk, config.count - first), text);
}

// Each chunk formatted, then written, one after the other.
int WriteOnCallingThread(const Config& config, const RowFormatter& formatter, Output& out) {
    std::string text;
    for (std::int64_t chunk = 0; chunk < ChunkCount(config); ++chunk) {
        text.clear();
        AppendChunk(config, formatter, chunk, text);
        if (const int error_number = out.Write(text)) {
            return error_number;
        }
    }
    return 0;
}

#if JUPITER_EPHEM_THREADS

constexpr std::int64_t kMaxWorkers = 8;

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

// Room for the text of one chunk: its first row's length for every row,
// and an eighth more for the rows whose numbers are longer.
std::size_t ChunkBytes(const Config& config, const RowFormatter& formatter) {
    std::string row;
    formatter.AppendRows(config, 0, 1, row);
    const std::size_t bytes = row.size() * static_cast<std::size_t>(kRowsPerChunk);
    return bytes + bytes / 8;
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
    ChunkPipeline(const Config& config, const RowFormatter& formatter)
        : config_(config), formatter_(formatter), chunk_count_(ChunkCount(config)) {}
    ChunkPipeline(const ChunkPipeline&) = delete;
    ChunkPipeline& operator=(const ChunkPipeline&) = delete;

    ~ChunkPipeline() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        slot_freed_.notify_all();
    }

    // Starts up to `workers` workers, as many as the system lets start (a
    // limit on processes or on memory refuses the others). Each has two
    // slots of the ring, with room for `chunk_bytes`, taken before it
    // starts: the memory of the slots of a worker that could not start is
    // what the rest of the run has to spare. Returns the count of workers.
    std::int64_t Start(std::int64_t workers, std::size_t chunk_bytes) {
        std::vector<ChunkSlot> slots;
        try {
            slots.reserve(static_cast<std::size_t>(2 * workers));
            threads_.reserve(static_cast<std::size_t>(workers));
            for (std::int64_t w = 0; w < workers; ++w) {
                for (int s = 0; s < 2; ++s) {
                    std::string text;
                    text.reserve(chunk_bytes);
                    slots.push_back(ChunkSlot{std::move(text)});
                }
                threads_.emplace_back([this] { Work(); });
            }
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        slots.resize(2 * threads_.size());
        if (threads_.empty()) {
            return 0;
        }
        {
            const std::lock_guard lock(mutex_);
            slots_ = std::move(slots);
        }
        slot_freed_.notify_all();
        return static_cast<std::int64_t>(threads_.size());
    }

    // Writes every chunk in order; stops at the first write that fails and
    // returns its errno value. A worker that could not get memory for its
    // chunk ends the run with the worker's std::bad_alloc.
    int WriteInOrder(Output& out) {
        for (std::int64_t chunk = 0; chunk < chunk_count_; ++chunk) {
            ChunkSlot& slot = SlotOf(chunk);
            {
                std::unique_lock lock(mutex_);
                slot_ready_.wait(lock, [&] { return slot.ready || failure_; });
                if (failure_) {
                    std::rethrow_exception(failure_);
                }
            }
            if (const int error_number = out.Write(slot.text)) {
                return error_number;
            }
            slot.text.clear();
            {
                const std::lock_guard lock(mutex_);
                slot.ready = false;
                written_ = chunk + 1;
            }
            slot_freed_.notify_all();
        }
        return 0;
    }

  private:
    ChunkSlot& SlotOf(std::int64_t chunk) {
        return slots_[static_cast<std::size_t>(chunk) % slots_.size()];
    }

    void Work() {
        {
            std::unique_lock lock(mutex_);
            slot_freed_.wait(lock, [&] { return stopping_ || !slots_.empty(); });
            if (stopping_) {
                return;
            }
        }
        try {
            FormatChunks();
        } catch (const std::bad_alloc&) {
            {
                const std::lock_guard lock(mutex_);
                failure_ = std::current_exception();
            }
            slot_ready_.notify_all();
        }
    }

    void FormatChunks() {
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
            AppendChunk(config_, formatter_, chunk, slot.text);
            {
                const std::lock_guard lock(mutex_);
                slot.ready = true;
            }
            slot_ready_.notify_all();
        }
    }

    const Config& config_;
    const RowFormatter& formatter_;
    const std::int64_t chunk_count_;
    std::vector<ChunkSlot> slots_;  // set once, under mutex_, before any worker reads it
    std::atomic<std::int64_t> next_chunk_{0};
    std::mutex mutex_;
    std::condition_variable slot_ready_;
    std::condition_variable slot_freed_;
    std::int64_t written_ = 0;           // chunks written out, guarded by mutex_
    bool stopping_ = false;              // guarded by mutex_
    std::exception_ptr failure_;         // a worker's, guarded by mutex_
    std::vector<std::jthread> threads_;  // last, so that they end before the rest goes
};

#endif

// A run of one chunk, and any run when no worker can start, is formatted on
// the calling thread; a longer one by no more workers than it has chunks.
int WriteRows(const Config& config, const RowFormatter& formatter, Output& out) {
#if JUPITER_EPHEM_THREADS
    const std::int64_t chunks = ChunkCount(config);
    if (chunks > 1) {
        ChunkPipeline pipeline(config, formatter);
        if (pipeline.Start(std::min(WorkerCount(), chunks), ChunkBytes(config, formatter)) > 0) {
            return pipeline.WriteInOrder(out);
        }
    }
#endif
    return WriteOnCallingThread(config, formatter, out);
}

// The output of a run that is one document, made whole before it is written.
std::string Document(const Config& config) {
    switch (config.format) {
        case OutputFormat::kSvg:
            return SvgChart(config, RunWeather(config));
        case OutputFormat::kSolution:
            return SvgSolution(SolveRun(config));
        case OutputFormat::kSolutionCsv:
        case OutputFormat::kSolutionJson:
            return SolutionFigures(SolveRun(config), config.format == OutputFormat::kSolutionJson,
                                   config.decimal_comma);
        case OutputFormat::kSheet:
            return SvgSheet(config);
        case OutputFormat::kTable:
        case OutputFormat::kCsv:
        case OutputFormat::kJson:
            break;
    }
    return {};
}

bool IsRows(OutputFormat format) {
    return format == OutputFormat::kTable || format == OutputFormat::kCsv ||
           format == OutputFormat::kJson;
}

int RunConfig(const Config& config, Output& out, Output& err) {
    if (!IsRows(config.format)) {
        return ReportWrite(out.Write(Document(config)), err);
    }
    const RowFormatter formatter(config.format, config.decimal_comma,
                                 config.weather_seed.has_value());
    std::string header;
    formatter.AppendHeader(header);
    if (const int error_number = out.Write(header)) {
        return ReportWrite(error_number, err);
    }
    return ReportWrite(WriteRows(config, formatter, out), err);
}

int RunParsed(std::span<const std::string_view> arguments, const simulator::CivilTime& now,
              Output& out, Output& err) {
    const ParsedCommandLine parsed = ParseCommandLine(arguments, now);
    switch (parsed.action) {
        case ParsedCommandLine::Action::kHelp:
            return ReportWrite(out.Write(HelpText()), err);
        case ParsedCommandLine::Action::kVersion:
            return ReportWrite(out.Write("jupiter-ephem " JUPITER_EPHEM_VERSION "\n"), err);
        case ParsedCommandLine::Action::kError:
            err.Write(std::string(kMessagePrefix) + parsed.error + "\n");
            return kExitBadArgument;
        case ParsedCommandLine::Action::kRun:
            break;
    }
    return RunConfig(parsed.config, out, err);
}

// A run that could not get memory ends with a line that says so. Without
// exceptions (the browser's build) such a run aborts instead.
template <typename Runner>
int MemoryReported(const Runner& run, Output& err) {
#if __cpp_exceptions
    try {
        return run();
    } catch (const std::bad_alloc&) {
        // One constant line, which needs no memory to be said.
        err.Write(
            "jupiter-ephem\u00a0: mémoire insuffisante, sortie interrompue\u202f; essayez avec "
            "moins de lignes (--count)\n");
        return kExitFailure;
    }
#else
    (void)err;
    return run();
#endif
}

}  // namespace

int Run(std::span<const std::string_view> arguments, const simulator::CivilTime& now, Output& out,
        Output& err) {
    return MemoryReported([&] { return RunParsed(arguments, now, out, err); }, err);
}

RunResult Run(std::span<const std::string_view> arguments, const simulator::CivilTime& now) {
    StringOutput out;
    StringOutput err;
    const int status = Run(arguments, now, out, err);
    return {status, std::move(out.text), std::move(err.text)};
}

int Main(int argc, char** argv) {
    DescriptorOutput out(STDOUT_FILENO);
    DescriptorOutput err(STDERR_FILENO);
    return MemoryReported(
        [&] {
            const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
            return Run(arguments, ReadLocalClock(), out, err);
        },
        err);
}

}  // namespace ephem
