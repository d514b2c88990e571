// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/seams.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <memory>

#include "app/centring.h"
#include "app/message_box.h"
#include "app/texts.h"

namespace simulator {
namespace {

// Both boxes are centred on the screen, whatever the window's position, and
// carry a single "OK" button, whatever the desktop's language.
void RunBox(QWidget* parent, const QString& caption, TMessageBox::Icon icon, const QString& text) {
    TMessageBox box(parent, caption, icon, text);
    CentreOnScreen(&box);
    box.exec();
}

// A failure known at once is still reported from the event loop, as the
// seam promises, never from inside the request.
void FailLater(const std::function<void()>& failed) {
    if (failed) {
        QTimer::singleShot(0, failed);
    }
}

}  // namespace

OffsetClock::OffsetClock(Clock& real, const QDateTime& start_wall_clock)
    : real_(real),
      real_start_ms_(real.ElapsedMs()),
      start_(start_wall_clock.date(), start_wall_clock.time(), Qt::UTC) {}

QDateTime OffsetClock::Now() {
    return start_.addMSecs(real_.ElapsedMs() - real_start_ms_);
}

qint64 OffsetClock::ElapsedMs() {
    return real_.ElapsedMs();
}

QDateTime SystemClock::Now() {
    return QDateTime::currentDateTime();
}

qint64 SystemClock::ElapsedMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void QtMessageBoxes::ShowPlain(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kApplicationTitle, TMessageBox::Icon::kNone, text);
}

void QtMessageBoxes::ShowInformation(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kInformationCaption, TMessageBox::Icon::kInformation, text);
}

QtDesktopShell::QtDesktopShell(QString opener, int wait_ms)
    : opener_(std::move(opener)), wait_ms_(wait_ms) {}

QtDesktopShell::~QtDesktopShell() {
    // An opener still running when the program ends is stopped; an
    // application it started runs on by itself.
    for (QProcess* process : openers_.findChildren<QProcess*>()) {
        process->disconnect();
        process->kill();
        process->waitForFinished(1000);
    }
}

void QtDesktopShell::OpenDocument(const QString& path, std::function<void()> failed) {
    if (!QFileInfo(path).isFile()) {
        FailLater(failed);
        return;
    }
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // These desktops answer the request themselves, at once.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        FailLater(failed);
    }
#else
    const QString program = QStandardPaths::findExecutable(opener_);
    if (program.isEmpty()) {
        FailLater(failed);
        return;
    }
    auto* process = new QProcess(&openers_);
    // Decided once: by the opener's end or error within the wait, or by
    // the wait running out while it still runs.
    auto decided = std::make_shared<bool>(false);
    ++pending_;
    const auto decide = [this, decided, failed](bool failure) {
        if (*decided) {
            return;
        }
        *decided = true;
        --pending_;
        if (failure && failed) {
            failed();
        }
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, decide](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             decide(true);
                             process->deleteLater();
                         }
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, decide](int exit_code, QProcess::ExitStatus status) {
                         decide(status != QProcess::NormalExit || exit_code != 0);
                         process->deleteLater();
                     });
    QTimer::singleShot(wait_ms_, process, [decide] { decide(false); });
    process->setProgram(program);
    process->setArguments({path});
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start();
#endif
}

bool QtDesktopShell::OpenAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace simulator
