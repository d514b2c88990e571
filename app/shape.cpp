#include "app/shape.h"

#include <QPainter>

namespace simulator {

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::setCircle(bool circle) {
    circle_ = circle;
    update();
}

void TShape::setFillColor(const QColor& fill) {
    fill_ = fill;
    update();
}

QRect TShape::circleBounds() const {
    const int diameter = qMin(width(), height());
    return QRect((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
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
}

}  // namespace simulator
