// SPDX-License-Identifier: GPL-3.0-or-later
// What the simulator asks of the outside world, behind small interfaces so
// that tests can stand in for the clock, the message boxes and the desktop's
// "open" request. Each has a Qt implementation in seams.cpp.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "app/desktop_applications.h"

class QWidget;

namespace simulator {

// The computer's clock, read as local time.
class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time, to the millisecond. A correction of
    // the computer's clock (by the network, or by the user) moves it.
    virtual QDateTime Now() = 0;
    // Milliseconds elapsed since some fixed start, which no correction of
    // the computer's clock moves. A clock whose readings never jump may
    // leave it to them, as this default does.
    virtual qint64 ElapsedMs() { return Now().toMSecsSinceEpoch(); }
    // The machine starts: a clock set to a chosen instant reads that instant
    // from now on, however long the window took to be built. Others read on.
    virtual void Restart() {}
};

// The two modal boxes of the simulator. Both block until closed; timers keep
// firing meanwhile, since the box runs a nested event loop.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Caption "Jupiter", no icon, the text, one "OK" button.
    virtual void ShowPlain(QWidget* parent, const QString& text) = 0;
    // Caption "Information", the information icon, the text, one "OK"
    // button. Lines of the text are separated by carriage returns.
    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
};

// The desktop's "open" request: documents with the application registered
// for their type, addresses in the default browser. Nothing goes through a
// shell, and nothing waits for the desktop.
class DesktopShell {
  public:
    virtual ~DesktopShell() = default;
    // Hands the document to the desktop and returns at once. `failed` runs
    // later, on the user-interface thread and at most once, when the request
    // cannot show the document: no such document, no opener, an opener that
    // does not start or that reports a failure.
    virtual void OpenDocument(const QString& path, std::function<void()> failed) = 0;
    // Whether the desktop accepted the address.
    virtual bool OpenAddress(const QString& address) = 0;
};

// The simulator's clock when the user chose the start instant: that instant
// at start-up, then running on by the time elapsed on `real`, so that a
// correction of the computer's clock during the lesson leaves the chosen
// instant where it is. The reading carries the chosen wall-clock fields as
// they are (Qt::UTC, so that no time-zone or daylight-saving rule shifts or
// refuses them).
class OffsetClock final : public Clock {
  public:
    OffsetClock(Clock& real, const QDateTime& start_wall_clock);
    QDateTime Now() override;
    qint64 ElapsedMs() override;
    // The chosen instant again from this moment on.
    void Restart() override;

  private:
    Clock& real_;
    qint64 real_start_ms_;
    QDateTime start_;
};

// The computer's clock; its elapsed time is the system's monotonic clock.
class SystemClock final : public Clock {
  public:
    QDateTime Now() override;
    qint64 ElapsedMs() override;
};

class QtMessageBoxes final : public MessageBoxes {
  public:
    void ShowPlain(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
};

// Seams for programs that draw the window offscreen: a clock that stands
// still at one instant, boxes that nobody answers, no desktop to open a
// document.
class FixedClock final : public Clock {
  public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime Now() override { return at_; }

  private:
    QDateTime at_;
};

class SilentBoxes final : public MessageBoxes {
  public:
    void ShowPlain(QWidget*, const QString&) override {}
    void ShowInformation(QWidget*, const QString&) override {}
};

class NoDesktop final : public DesktopShell {
  public:
    void OpenDocument(const QString&, std::function<void()>) override {}
    bool OpenAddress(const QString&) override { return false; }
};

// How long the desktop's opener has to report a failure. An opener still
// running after this wait is taken to be showing the document (some run the
// application in the foreground until it closes); one that exits with a
// failure status, crashes or does not start within it brings the built-in
// help, well within two seconds of the request.
inline constexpr int kOpenerWaitMs = 1500;

// Whether the desktop has an application for a document (its path).
using ApplicationLookup = std::function<bool(const QString&)>;

// Documents go to the desktop's standard opener, a program found on PATH and
// started with the document as its one argument (no shell); its exit status
// tells whether an application took the document. The desktop's MIME
// database is asked first: with no application registered for the
// document's type, the opener is not started, since it would only try web
// browsers one after the other. Addresses go to Qt's desktop services.
class QtDesktopShell final : public DesktopShell {
  public:
    explicit QtDesktopShell(QString opener = QStringLiteral("xdg-open"),
                            int wait_ms = kOpenerWaitMs,
                            ApplicationLookup has_application = DesktopHasApplicationFor);
    ~QtDesktopShell() override;
    void OpenDocument(const QString& path, std::function<void()> failed) override;
    bool OpenAddress(const QString& address) override;

    // Requests whose outcome is not decided yet.
    int PendingRequests() const { return pending_; }

  private:
    QString opener_;
    int wait_ms_;
    ApplicationLookup has_application_;
    int pending_ = 0;
    QObject openers_;  // parent of the opener processes still running
};

}  // namespace simulator
