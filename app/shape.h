// SPDX-License-Identifier: GPL-3.0-or-later
// A filled circle or rectangle with a 1-pixel black outline, drawn to the
// pixel in its bounds: the telescope field, the cross-hair and the
// satellites' squares. At a zoom of N every one of those pixels, the
// outline's included, is an exact N × N block of the screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace simulator {

class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool circle READ circle WRITE setCircle)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)

  public:
    explicit TShape(QWidget* parent = nullptr);

    // A circle is the largest circle centred in the bounds; otherwise the
    // shape fills its bounds.
    bool circle() const { return circle_; }
    void setCircle(bool circle);

    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& fill);

    // The circle's bounding square inside the widget, in widget pixels.
    QRect circleBounds() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The shape at one image pixel per design pixel, drawn again only when
    // its size, kind or colour changes.
    const QImage& DesignImage();

    bool circle_ = false;
    QColor fill_ = Qt::white;
    QImage design_;
};

}  // namespace simulator
