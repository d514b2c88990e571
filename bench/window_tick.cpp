// SPDX-License-Identifier: GPL-3.0-or-later
// The window's 30-second refresh (Timer1Timer), with the painting it
// causes, in CPU time: the window shown on the offscreen platform at the
// zoom given by "--zoom=N" (1 when absent; one zoom a process, since Qt
// fixes the scale when the application object is created), its clock a
// stand-in that advances 30 s a tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QStyleFactory>
#include <cstring>
#include <vector>

#include "app/jupiter1.h"
#include "app/screen_scale.h"
#include "core/simulator_state.h"
#include "core/zoom.h"

namespace {

int zoom = simulator::kDefaultZoom;

class SteppedClock final : public simulator::Clock {
  public:
    QDateTime now;
    QDateTime Now() override { return now; }
};

// Until the window has painted everything it had to: the posted events,
// the update requests among them, and what they post in turn.
void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// `start`: a night with Jupiter up (the field black, the bodies shown) or a
// day (the field sky blue); the refresh changes no colour in either.
void RefreshTick(benchmark::State& state, const QDateTime& start) {
    simulator::SimulatorState simulator_state;
    SteppedClock clock;
    clock.now = start;
    simulator::SilentBoxes boxes;
    simulator::NoDesktop desktop;
    simulator::TForm1 form(simulator_state, clock, boxes, desktop);
    form.show();
    for (int i = 0; i < 5; ++i) {
        form.Timer3Timer();
        Settle();
    }
    for (auto _ : state) {
        clock.now = clock.now.addSecs(30);
        form.Timer1Timer();
        Settle();
    }
    state.SetLabel("zoom " + std::to_string(zoom));
}

// The floor under the ticks: the event loop's own turn, with nothing to do.
void BM_EventLoopAlone(benchmark::State& state) {
    simulator::SimulatorState simulator_state;
    SteppedClock clock;
    clock.now = QDateTime(QDate(2023, 12, 15), QTime(21, 0));
    simulator::SilentBoxes boxes;
    simulator::NoDesktop desktop;
    simulator::TForm1 form(simulator_state, clock, boxes, desktop);
    form.show();
    Settle();
    for (auto _ : state) {
        Settle();
    }
}
BENCHMARK(BM_EventLoopAlone);

void BM_RefreshTickNight(benchmark::State& state) {
    RefreshTick(state, QDateTime(QDate(2023, 12, 15), QTime(21, 0)));
}
void BM_RefreshTickDay(benchmark::State& state) {
    RefreshTick(state, QDateTime(QDate(2023, 6, 21), QTime(12, 0)));
}
BENCHMARK(BM_RefreshTickNight);
BENCHMARK(BM_RefreshTickDay);

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--zoom=", 7) == 0) {
            zoom = simulator::ParseZoom(argv[i] + 7).value_or(0);
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (zoom == 0) {
        return 2;
    }
    int count = static_cast<int>(arguments.size());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    simulator::FixedScreenScale scale(zoom);
    QApplication application(count, arguments.data());
    scale.RestoreEnvironment();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
