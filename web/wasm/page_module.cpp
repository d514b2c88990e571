// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's machine for the browser page: the page passes the
// address's options, the clock and every event in, and takes out the View
// with the pending box and the effects (as a record of integers,
// web/wasm/view_record.h) and the field's pixels. Every rule is the
// machine's; this file only carries values across.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_instant.h"
#include "core/field_description.h"
#include "core/field_disc.h"
#include "core/inputs.h"
#include "core/layout.h"
#include "core/message_text.h"
#include "core/session_start.h"
#include "core/simulator.h"
#include "core/zoom.h"
#include "web/wasm/field_picture.h"
#include "web/wasm/view_record.h"

#define PAGE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using simulator::ClockReading;

// The page's clock: the start reading (the computer's wall clock, or the
// address's instant) moved on by the milliseconds the page's clock has run
// since, fewer than none when the wall clock was set back before the start.
class PageClock final : public simulator::SimulatorClock {
  public:
    void Start(const simulator::CivilTime& start, int millisecond) {
        start_seconds_ = simulator::ToSeconds(start);
        start_millisecond_ = millisecond;
    }
    // The page's clock and its steady clock, which the page's clock follows
    // but for the wall clock's jumps.
    void SetElapsed(double elapsed_ms, double steady_ms) {
        elapsed_ms_ = std::isfinite(elapsed_ms) ? elapsed_ms : 0;
        steady_ms_ = std::isfinite(steady_ms) ? steady_ms : elapsed_ms_;
    }

    ClockReading Now() override {
        const auto total_ms = static_cast<std::int64_t>(std::floor(elapsed_ms_)) +
                              static_cast<std::int64_t>(start_millisecond_);
        const std::int64_t whole_seconds = total_ms / 1000 - (total_ms % 1000 < 0 ? 1 : 0);
        return {simulator::FromSeconds(start_seconds_ + whole_seconds),
                static_cast<int>(total_ms - 1000 * whole_seconds)};
    }
    std::int64_t SteadyMs() override { return static_cast<std::int64_t>(std::floor(steady_ms_)); }

  private:
    std::int64_t start_seconds_ = 0;
    int start_millisecond_ = 0;
    double elapsed_ms_ = 0;
    double steady_ms_ = 0;
};

struct Page {
    simulator::SimulatorState state;
    PageClock clock;
    simulator::Simulator machine{state, clock};
    std::string text;  // the last text handed to the page
    bool refused = false;
    bool full_screen = false;  // asked by the address
    // The last View handed to the page, and its record: the record's texts
    // and effects point into these.
    simulator::View view;
    std::vector<std::int32_t> effects;
    web::ViewRecord record{};
    // The field's disc, as the window's circle shape paints it.
    std::vector<simulator::DiscRow> disc =
        simulator::CircleRows(simulator::layout::kField.width, simulator::layout::kField.height);
    std::array<std::uint8_t, 4 * 15 * 14> jupiter{};
    web::FieldPainter field{disc, {15, 14, jupiter}};
};

Page& ThePage() {
    static Page* page = new Page;
    return *page;
}

}  // namespace

// A buffer of `size` bytes in the module's memory, for the page to write
// text into; the module frees it.
PAGE_EXPORT(page_alloc) char* PageAlloc(std::size_t size) {
    return static_cast<char*>(std::malloc(size + 1));
}

// Reads the address's query (`length` bytes of `query`, as location.search
// has it) with the session's start of the core and, when it is valid, starts
// the machine at the chosen instant or at `now` (the computer's clock: year,
// month, day, hour, minute, second, millisecond). Returns the zoom (1 to 4),
// or 0 with the French refusal, or the text of help or version, in
// page_text(); page_refused() tells a refusal from the other two.
PAGE_EXPORT(page_start)
int PageStart(char* query, std::size_t length, int year, int month, int day, int hour, int minute,
              int second, int millisecond) {
    Page& page = ThePage();
    const std::vector<std::string> arguments =
        simulator::AddressArguments(simulator::ReadAddressQuery({query, length}));
    std::free(query);
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const simulator::StartDecision start = simulator::ReadSessionStart(
        views, simulator::FrontEnd::kPage, {{year, month, day, hour, minute, second}, millisecond});
    page.refused = start.action == simulator::StartDecision::Action::kRefuse;
    if (start.action != simulator::StartDecision::Action::kRun) {
        page.text = start.text;
        return 0;
    }
    page.clock.Start(start.session.instant.time, start.session.instant.millisecond);
    page.machine.Start(start.session);
    page.full_screen = start.front_end.full_screen;
    return start.front_end.zoom;
}

// Whether the address asked for full screen, which the page enters at the
// user's first click or key, the only moments a browser allows it.
PAGE_EXPORT(page_full_screen_asked) int PageFullScreenAsked() {
    return ThePage().full_screen ? 1 : 0;
}

PAGE_EXPORT(page_refused) int PageRefused() {
    return ThePage().refused ? 1 : 0;
}

// The window's zoom alone on a screen of `screen_width` x `screen_height`
// CSS pixels, as the desktop window's full screen chooses it.
PAGE_EXPORT(page_full_screen_zoom)
double PageFullScreenZoom(int screen_width, int screen_height, int window_width,
                          int window_height) {
    if (window_width <= 0 || window_height <= 0) {  // not laid out yet
        return simulator::kDefaultZoom;
    }
    return simulator::FullScreenZoom(screen_width, screen_height, window_width, window_height);
}

// Full screen's title band on a screen of `screen_height` CSS pixels, as
// the desktop window's full screen keeps it above the window, and the size
// of its text, in CSS pixels.
PAGE_EXPORT(page_full_screen_title_band) int PageFullScreenTitleBand(int screen_height) {
    return simulator::FullScreenTitleBand(screen_height);
}

PAGE_EXPORT(page_full_screen_title_text) int PageFullScreenTitleText(int screen_height) {
    return static_cast<int>(std::lround(simulator::FullScreenTitleBand(screen_height) *
                                        simulator::kTitleTextShareOfBand));
}

// One event of the page, its clock `elapsed_ms` after page_start and its
// steady clock at `steady_ms` (the same but for the wall clock's jumps;
// durations are measured on it), by its index in
// the core's list of inputs (core/inputs.h). Returns 1, or 0 for a number
// that names no input, which the page reports as an error.
PAGE_EXPORT(page_input) int PageInput(int index, double elapsed_ms, double steady_ms) {
    Page& page = ThePage();
    const std::optional<simulator::Input> input = simulator::InputOfIndex(index);
    if (!input) {
        return 0;
    }
    page.clock.SetElapsed(elapsed_ms, steady_ms);
    simulator::Dispatch(page.machine, *input);
    return 1;
}

// The View, the pending box and the effects asked since the last call, as
// the record of web/wasm/view_record.h; returns where it is.
PAGE_EXPORT(page_view) const std::int32_t* PageView() {
    Page& page = ThePage();
    page.view = page.machine.view();
    page.effects.clear();
    for (const simulator::Effect effect : page.machine.TakeEffects()) {
        page.effects.push_back(static_cast<std::int32_t>(effect));
    }
    web::WriteViewRecord(page.view, page.machine.PendingBox(), page.effects, page.record);
    return page.record.data();
}

PAGE_EXPORT(page_text) const char* PageText() {
    return ThePage().text.c_str();
}

// Where the page writes Jupiter's picture, 15 x 14 RGBA pixels.
PAGE_EXPORT(page_jupiter_picture) std::uint8_t* PageJupiterPicture() {
    return ThePage().jupiter.data();
}

// Draws the client area's pixels (page_field_pixels(), 572 x 407 RGBA) for
// the current View where they changed; returns the number of rectangles
// changed, listed in page_field_changes() as left, top, width, height.
PAGE_EXPORT(page_draw_field) int PageDrawField() {
    return static_cast<int>(ThePage().field.Draw(ThePage().machine.view()).size());
}

PAGE_EXPORT(page_field_changes) const web::Rect* PageFieldChanges() {
    static_assert(sizeof(web::Rect) == 4 * sizeof(std::int32_t));
    return ThePage().field.changes().data();
}

PAGE_EXPORT(page_field_pixels) const std::uint8_t* PageFieldPixels() {
    return ThePage().field.pixels().data();
}

// The window in words for a screen reader, in page_text(): the field's
// description on the first line, then a line for each control's accessible
// name, its control name and the name separated by a tab.
PAGE_EXPORT(page_describe) void PageDescribe() {
    Page& page = ThePage();
    page.text = simulator::DescribeField(page.machine.view());
    for (const simulator::ControlName& control : simulator::AccessibleNames(page.machine.view())) {
        page.text += '\n';
        page.text += control.control;
        page.text += '\t';
        page.text += control.name;
    }
}

// The page's machine, for the notebook's exports (notebook_module.cpp).
simulator::Simulator& PageMachine() {
    return ThePage().machine;
}
