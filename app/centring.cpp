// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/centring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace simulator {
namespace {

void MoveFrameToCentre(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window->move(
            CentredFramePosition(window->frameGeometry().size(), screen->availableGeometry()));
    }
}

// Watches a window until its frame is known, centres it once with the frame
// and goes away. Without a window manager the frame never appears and the
// first placing stands.
class CentreWhenFramed final : public QObject {
  public:
    explicit CentreWhenFramed(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        const bool may_know_frame = type == QEvent::Show || type == QEvent::Move ||
                                    type == QEvent::Resize || type == QEvent::WindowActivate;
        if (watched == window_ && may_know_frame && window_->isVisible() &&
            window_->frameGeometry() != window_->geometry()) {
            window_->removeEventFilter(this);
            MoveFrameToCentre(window_);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget* window_;
};

}  // namespace

QPoint CentredFramePosition(const QSize& frame_size, const QRect& available) {
    const int left = available.left() + (available.width() - frame_size.width()) / 2;
    const int top = available.top() + (available.height() - frame_size.height()) / 2;
    return {qMax(left, available.left()), qMax(top, available.top())};
}

void CentreOnScreen(QWidget* window) {
    MoveFrameToCentre(window);
    new CentreWhenFramed(window);
}

}  // namespace simulator
