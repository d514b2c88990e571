// SPDX-License-Identifier: GPL-3.0-or-later
// A window built on stand-ins for the clock, the message boxes and the
// desktop: tests set the instant, drive handlers directly and read what the
// boxes and the desktop were asked to do.
#pragma once

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "app/jupiter1.h"

namespace simulator::testing_support {

// The computer's clock: time passes on both its readings, a correction
// (JumpMs) moves the date and time alone.
class FakeClock final : public Clock {
  public:
    QDateTime now;
    qint64 elapsed_ms = 0;
    QDateTime Now() override { return now; }
    qint64 ElapsedMs() override { return elapsed_ms; }
    void Set(int year, int month, int day, int hour, int minute, int second, int msec = 0) {
        now = QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
    }
    void AdvanceMs(qint64 ms) {
        now = now.addMSecs(ms);
        elapsed_ms += ms;
    }
    void JumpMs(qint64 ms) { now = now.addMSecs(ms); }
};

struct ShownBox {
    QString kind;  // "plain" or "information"
    QString text;
};

class FakeBoxes final : public MessageBoxes {
  public:
    std::vector<ShownBox> shown;
    // Runs while a box is "open", as the nested event loop of a real modal
    // box would run timer ticks.
    std::function<void()> while_open;

    void ShowPlain(QWidget*, const QString& text) override { Show("plain", text); }
    void ShowInformation(QWidget*, const QString& text) override { Show("information", text); }

  private:
    void Show(const QString& kind, const QString& text) {
        shown.push_back({kind, text});
        if (while_open) {
            while_open();
        }
    }
};

// Keeps each document request's failure report, for the test to run when
// the desktop it plays would have failed.
class FakeShell final : public DesktopShell {
  public:
    std::vector<QString> documents;
    std::vector<std::function<void()>> failures;
    std::vector<QString> addresses;
    bool accepts = true;
    void OpenDocument(const QString& path, std::function<void()> failed) override {
        documents.push_back(path);
        failures.push_back(std::move(failed));
    }
    bool OpenAddress(const QString& address) override {
        addresses.push_back(address);
        return accepts;
    }
};

// Instants of known sky at the site (clock time taken as UT).
struct Instant {
    int year, month, day, hour, minute, second;
};
inline constexpr Instant kNightJupiterUp = {2023, 12, 15, 21, 0, 0};   // Sun -51, Jupiter +57
inline constexpr Instant kDayJupiterUp = {2023, 6, 21, 12, 0, 0};      // Sun +69, Jupiter +32
inline constexpr Instant kDayJupiterDown = {2000, 1, 1, 12, 0, 0};     // Sun +23, Jupiter -1.2
inline constexpr Instant kNightJupiterDown = {2023, 12, 15, 6, 0, 0};  // Sun below, Jupiter set

class WindowTest : public ::testing::Test {
  protected:
    SimulatorState state;
    FakeClock clock;
    FakeBoxes boxes;
    FakeShell shell;
    std::unique_ptr<TForm1> form;

    void Start(const Instant& at) {
        clock.Set(at.year, at.month, at.day, at.hour, at.minute, at.second);
        form = std::make_unique<TForm1>(state, clock, boxes, shell);
    }
    const Ui::TForm1& ui() const { return form->controls(); }

    // The field position of Jupiter and of satellites I..IV.
    int FieldPosition(int body) const {
        const int offsets[5] = {0, state.MoonDx1, state.MoonDx2, state.MoonDx3, state.MoonDx4};
        return state.JupiterX - offsets[body];
    }
    QWidget* BodyControl(int body) const {
        QWidget* controls[5] = {ui().Image1, ui().Shape3, ui().Shape4, ui().Shape5, ui().Shape6};
        return controls[body];
    }
    bool Shown(int body) const {
        const bool flags[5] = {state.ShownJupiter, state.ShownMoon1, state.ShownMoon2,
                               state.ShownMoon3, state.ShownMoon4};
        return flags[body];
    }
    // Ticks until the field is in the state under test, the way Timer3 would.
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            form->Timer3Timer();
        }
    }
    QImage RenderClientArea() const { return ui().ClientArea->grab().toImage(); }
};

}  // namespace simulator::testing_support
