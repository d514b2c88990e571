// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_frame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace simulator {

bool FrameChoosesSize(Qt::WindowStates states) {
    return states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
}

FrameStates::FrameStates(QWidget* window, QSize fixed_size)
    : QObject(window), window_(window), fixed_size_(fixed_size) {
    window_->setFixedSize(fixed_size_);
    window_->installEventFilter(this);
}

// The limits are lifted as soon as a frame-chosen state is asked for, before
// the compositor's new size arrives: a title bar drawn by Qt asks for the
// state through the platform window, whose signal comes at once, while the
// widget hears of it only with the compositor's answer. They come back only
// once the window is in its normal state at its own size again, the size
// the compositor's answer restores: fixed any earlier, the window would
// show its own size while the compositor still holds it maximised.
void FrameStates::WatchPlatformWindow() {
    if (watching_platform_window_ || !window_->windowHandle()) {
        return;
    }
    watching_platform_window_ = true;
    connect(window_->windowHandle(), &QWindow::windowStateChanged, this,
            [this](Qt::WindowState state) { Follow(state); });
}

bool FrameStates::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        switch (event->type()) {
            case QEvent::Show:
            case QEvent::WinIdChange:
                WatchPlatformWindow();
                break;
            case QEvent::WindowStateChange:
                Follow(window_->windowState());
                break;
            case QEvent::Resize:
                FixWhenBack();
                break;
            default:
                break;
        }
    }
    return false;
}

void FrameStates::Follow(Qt::WindowStates states) {
    if (FrameChoosesSize(states)) {
        window_->setMinimumSize(fixed_size_);
        window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        FixWhenBack();
    }
}

void FrameStates::FixWhenBack() {
    const bool back =
        !FrameChoosesSize(window_->windowState()) &&
        !FrameChoosesSize(window_->windowHandle() ? window_->windowHandle()->windowStates()
                                                  : Qt::WindowNoState) &&
        window_->size() == fixed_size_;
    if (back && window_->maximumSize() != fixed_size_) {
        window_->setFixedSize(fixed_size_);
    }
}

}  // namespace simulator
