#include "app/seams.h"

#include <QDesktopServices>
#include <QUrl>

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

}  // namespace

QDateTime SystemClock::Now() {
    return QDateTime::currentDateTime();
}

void QtMessageBoxes::ShowPlain(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kApplicationTitle, TMessageBox::Icon::kNone, text);
}

void QtMessageBoxes::ShowInformation(QWidget* parent, const QString& text) {
    RunBox(parent, texts::kInformationCaption, TMessageBox::Icon::kInformation, text);
}

bool QtDesktopShell::OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktopShell::OpenAddress(const QString& address) {
    return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

}  // namespace simulator
