// SPDX-License-Identifier: GPL-3.0-or-later
// The help inside the program, for desktops that cannot open jupiter.doc:
// the same document, built from the same source, in a text browser.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QPrinter;
class QTextBrowser;

namespace simulator {

// The help document as HTML, compiled into the program from the source of
// jupiter.doc (doc/jupiter-aide.txt, through `txt2rtf --html`).
QString BuiltInHelpHtml();

// Asks the user where to print: a printer, or a PDF file. True when the user
// accepted, `printer` then set up as chosen. Modal; tests stand in for it.
using PrintDialog = std::function<bool(QWidget* parent, QPrinter& printer)>;

// Qt's own print dialog.
bool RunQtPrintDialog(QWidget* parent, QPrinter& printer);

// A resizable window of its own, beside the simulator's, that reads like the
// document: its title, headings, lists, tables and the worked example.
// Escape closes it; "Imprimer…" (or Ctrl+P) prints it.
class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

    void SetPrintDialog(PrintDialog dialog) { print_dialog_ = std::move(dialog); }

  public slots:
    // The whole help, on A4 by default, where the print dialog says.
    void Print();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTextBrowser* browser_;
    PrintDialog print_dialog_ = RunQtPrintDialog;
};

}  // namespace simulator
