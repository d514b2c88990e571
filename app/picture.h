// SPDX-License-Identifier: GPL-3.0-or-later
// A picture drawn at the top-left corner of its bounds; what the picture does
// not cover stays transparent, showing what lies beneath.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace simulator {

class TImage : public QWidget {
    Q_OBJECT

  public:
    explicit TImage(QWidget* parent = nullptr);

    const QPixmap& picture() const { return picture_; }
    void setPicture(const QPixmap& picture);

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace simulator
