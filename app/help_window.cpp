#include "app/help_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "app/texts.h"

namespace simulator {
namespace {

constexpr int kDefaultWidth = 760;
constexpr int kDefaultHeight = 600;
constexpr int kReadingPointSize = 11;

}  // namespace

QString BuiltInHelpHtml() {
    QFile file(QStringLiteral(":/help/jupiter-aide.html"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readAll());
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(texts::kHelpWindowTitle);
    setWindowIcon(QIcon(QStringLiteral(":/images/MAINICON")));
    // The simulator's window keeps a small fixed font; a document to read
    // takes the desktop's, a little larger.
    QFont reading = QGuiApplication::font();
    reading.setPointSize(std::max(reading.pointSize(), kReadingPointSize));
    setFont(reading);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(16);
    browser_->setHtml(BuiltInHelpHtml());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Centred on the screen, and no larger than it leaves room for.
    QRect frame(0, 0, kDefaultWidth, kDefaultHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        frame.setSize(frame.size().boundedTo(available.size() * 9 / 10));
        frame.moveCenter(available.center());
    }
    resize(frame.size());
    move(frame.topLeft());
}

}  // namespace simulator
