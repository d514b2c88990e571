// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace simulator {

TImage::TImage(QWidget* parent) : QWidget(parent) {}

void TImage::setPicture(const QPixmap& picture) {
    if (picture.cacheKey() == picture_.cacheKey()) {
        return;
    }
    picture_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    // Enlarged without smoothing at a zoom: every pixel of the picture an
    // exact block of the screen.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(0, 0, picture_);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace simulator
