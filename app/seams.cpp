#include "app/seams.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

#include "app/texts.h"

namespace simulator {
namespace {

// Both boxes are centred on the screen, whatever the window's position, and
// carry a single "OK" button, whatever the desktop's language.
void RunBox(QWidget* parent, const QString& caption, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, caption, QString(text).replace(QChar('\r'), QChar('\n')),
                    QMessageBox::NoButton, parent);
    box.addButton(texts::kOk, QMessageBox::AcceptRole);
    box.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = box.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        box.move(frame.topLeft());
    }
    box.exec();
}

}  // namespace

QDateTime SystemClock::Now() {
    return QDateTime::currentDateTime();
}

void QtMessageBoxes::ShowPlain(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kApplicationTitle, QMessageBox::NoIcon, text);
}

void QtMessageBoxes::ShowInformation(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kInformationCaption, QMessageBox::Information, text);
}

bool QtDesktopShell::OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::OpenAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace simulator
