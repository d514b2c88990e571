// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shape.h"

#include <QPainter>

namespace simulator {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

// A change that changes nothing keeps the drawn shape and asks for no
// painting: the refreshes set the field's colour every time, mostly to the
// colour it has.
void TShape::setCircle(bool circle) {
    if (circle == circle_) {
        return;
    }
    circle_ = circle;
    design_ = QImage();
    update();
}

void TShape::setFillColor(const QColor& fill) {
    if (fill == fill_) {
        return;
    }
    fill_ = fill;
    design_ = QImage();
    update();
}

QRect TShape::circleBounds() const {
    const int diameter = qMin(width(), height());
    return QRect((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
}

const QImage& TShape::DesignImage() {
    if (design_.size() == size()) {
        return design_;
    }
    design_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    design_.fill(Qt::transparent);
    QPainter painter(&design_);
    // A cosmetic 1-pixel pen: the outline lies on the bounds' outer pixels,
    // hence the rectangle one pixel smaller than the bounds.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(fill_);
    if (circle_) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawEllipse(circleBounds().adjusted(0, 0, -1, -1));
    } else {
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    return design_;
}

void TShape::paintEvent(QPaintEvent*) {
    // Drawn at the design's pixels, then enlarged whole without smoothing: a
    // shape drawn straight at the screen's scale would get a thinner outline
    // and a circle of another shape.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), DesignImage());
}

}  // namespace simulator
