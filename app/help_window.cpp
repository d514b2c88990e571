// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/help_window.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "app/centring.h"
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
    // takes the desktop's, a little larger, whatever the application's.
    QFont reading = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    reading.setPointSize(std::max(reading.pointSize(), kReadingPointSize));
    setFont(reading);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(false);
    browser_->document()->setDocumentMargin(16);
    browser_->setHtml(BuiltInHelpHtml());

    auto* print = new QPushButton(QString(texts::kHelpPrint), this);
    print->setObjectName(QStringLiteral("HelpPrint"));
    connect(print, &QPushButton::clicked, this, &HelpWindow::Print);
    auto* print_shortcut = new QShortcut(QKeySequence::Print, this);
    connect(print_shortcut, &QShortcut::activated, this, &HelpWindow::Print);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 0);
    bar->addStretch();
    bar->addWidget(print);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(browser_);
    // No larger than the screen leaves room for, and centred on it with the
    // frame the window manager adds, like the simulator's own window.
    QSize size(kDefaultWidth, kDefaultHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    CentreOnScreen(this);
}

void HelpWindow::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(windowTitle());
    if (print_dialog_ && print_dialog_(this, printer)) {
        browser_->document()->print(&printer);
    }
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape closes the help as it does a dialog; the text keeps every other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool RunQtPrintDialog(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace simulator
