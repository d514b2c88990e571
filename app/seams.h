// What the simulator asks of the outside world, behind small interfaces so
// that tests can stand in for the clock, the message boxes and the desktop's
// "open" request. Each has a Qt implementation in seams.cpp.
#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace simulator {

// The computer's clock, read as local time.
class Clock {
  public:
    virtual ~Clock() = default;
    // The current local date and time, to the millisecond.
    virtual QDateTime Now() = 0;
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
// shell. Each returns whether the desktop accepted the request.
class DesktopShell {
  public:
    virtual ~DesktopShell() = default;
    virtual bool OpenDocument(const QString& path) = 0;
    virtual bool OpenAddress(const QString& address) = 0;
};

class SystemClock final : public Clock {
  public:
    QDateTime Now() override;
};

class QtMessageBoxes final : public MessageBoxes {
  public:
    void ShowPlain(QWidget* parent, const QString& text) override;
    void ShowInformation(QWidget* parent, const QString& text) override;
};

class QtDesktopShell final : public DesktopShell {
  public:
    bool OpenDocument(const QString& path) override;
    bool OpenAddress(const QString& address) override;
};

}  // namespace simulator
