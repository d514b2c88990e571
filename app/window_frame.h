// SPDX-License-Identifier: GPL-3.0-or-later
// The window's frame states. The window has a fixed size, yet a frame may
// still maximise it or make it full screen: Qt's own title bar on Wayland
// offers a maximise button whatever the window asks, and a compositor that
// is sent a maximised state expects the window to take the size it
// configures, or it ends the connection. So the size is fixed only while the
// window is in its normal state; maximised or full screen, the window takes
// the frame's size and shows its fixed contents centred.
#pragma once

#include <QObject>
#include <QSize>
#include <Qt>

class QWidget;

namespace simulator {

// Whether a window in `states` is at a size the frame chooses.
bool FrameChoosesSize(Qt::WindowStates states);

class FrameStates final : public QObject {
  public:
    // Watches the top-level `window`, whose normal size is `fixed_size`;
    // a child of the window.
    FrameStates(QWidget* window, QSize fixed_size);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Follow(Qt::WindowStates states);
    void WatchPlatformWindow();
    void FixWhenBack();

    QWidget* window_;
    QSize fixed_size_;
    bool watching_platform_window_ = false;
};

}  // namespace simulator
