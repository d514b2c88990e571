// SPDX-License-Identifier: GPL-3.0-or-later
// The window alone on the screen, for a classroom projector: F11 (or
// --full-screen) shows it at the largest zoom that fits the screen, centred
// on a black background; Escape or F11 brings it back as it was. The window
// itself is shown, at that zoom, inside a full-screen view: its controls,
// menus and boxes work there as in the window. Whole zooms draw each design
// pixel as an exact block; a fractional zoom, where no whole zoom from 2 up
// fits (1024 × 768, 1280 × 800), picks pixels without smoothing, and the
// texts take a scalable face of their size. The window's title bar, where
// the pupils read the night's date and time, is not on the screen: the same
// title is written on the black margin above the window, kept free for it.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRectF>
#include <memory>

class QGraphicsProxyWidget;
class QGraphicsView;
class QGraphicsSimpleTextItem;
class QShortcut;

namespace simulator {

class TForm1;

class FullScreen final : public QObject {
  public:
    // For `window`, which outlives this object; F11 and Escape work in it
    // from now on.
    explicit FullScreen(TForm1& window);
    ~FullScreen() override;

    void Enter();
    void Leave();
    void Toggle();
    bool IsActive() const { return view_ != nullptr; }

    // While active: the full-screen view, and the screen pixels it gives
    // each of the window's design pixels.
    QGraphicsView* View() const { return view_.get(); }
    double Zoom() const { return zoom_; }
    // The window's title above the window, on the screen's top margin.
    QGraphicsSimpleTextItem* TitleLine() const { return title_line_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowTitle(const QString& title);

    TForm1& window_;
    QShortcut* toggle_ = nullptr;
    QShortcut* leave_ = nullptr;
    std::unique_ptr<QGraphicsView> view_;
    QGraphicsProxyWidget* proxy_ = nullptr;
    QGraphicsSimpleTextItem* title_line_ = nullptr;  // in view_'s scene
    QRectF title_margin_;                            // where it goes, in the scene
    double zoom_ = 1;
    QPoint normal_position_;
    bool closing_ = false;
};

}  // namespace simulator
