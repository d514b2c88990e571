// SPDX-License-Identifier: GPL-3.0-or-later
// The help inside the program, for desktops that cannot open jupiter.doc:
// the same document, built from the same source, in a text browser.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace simulator {

// The help document as HTML, compiled into the program from the source of
// jupiter.doc (doc/jupiter-aide.txt, through `txt2rtf --html`).
QString BuiltInHelpHtml();

// A resizable window of its own, beside the simulator's, that reads like the
// document: its title, headings, lists, tables and the worked example.
class HelpWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    QTextBrowser* browser() const { return browser_; }

  private:
    QTextBrowser* browser_;
};

}  // namespace simulator
