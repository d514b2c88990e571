// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's modal box: a caption, an optional icon, the text on the
// lines it is written on and one "OK" button. Qt's own message box wraps
// any text wider than about 500 pixels, which splits the observation message
// and the About box's credits at places of its choosing; this box takes the
// width of its longest line.
#pragma once

#include <QDialog>

class QLabel;

namespace simulator {

class TMessageBox final : public QDialog {
    Q_OBJECT

  public:
    enum class Icon { kNone, kInformation };

    // Lines of `text` are separated by carriage returns or line feeds.
    TMessageBox(QWidget* parent, const QString& caption, Icon icon, const QString& text);

    QLabel* textLabel() const { return text_; }

  private:
    QLabel* text_ = nullptr;
};

}  // namespace simulator
