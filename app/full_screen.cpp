// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/full_screen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/jupiter1.h"
#include "app/window_font.h"
#include "core/zoom.h"

namespace simulator {

FullScreen::FullScreen(TForm1& window) : QObject(nullptr), window_(window) {
    toggle_ = new QShortcut(QKeySequence(Qt::Key_F11), &window_);
    connect(toggle_, &QShortcut::activated, this, &FullScreen::Toggle);
    leave_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window_);
    leave_->setEnabled(false);
    connect(leave_, &QShortcut::activated, this, &FullScreen::Leave);
    window_.installEventFilter(this);
}

FullScreen::~FullScreen() {
    Leave();
    delete toggle_;
    delete leave_;
}

void FullScreen::Toggle() {
    if (IsActive()) {
        Leave();
    } else {
        Enter();
    }
}

void FullScreen::Enter() {
    if (IsActive()) {
        return;
    }
    QScreen* screen = window_.screen();
    const QSize screen_pixels = screen->geometry().size() * screen->devicePixelRatio();
    const int band = FullScreenTitleBand(screen_pixels.height());
    zoom_ = FullScreenZoom(screen_pixels.width(), screen_pixels.height() - band, window_.width(),
                           window_.height());

    view_ = std::make_unique<QGraphicsView>();
    view_->setWindowTitle(window_.windowTitle());
    view_->setWindowIcon(window_.windowIcon());
    connect(&window_, &QWidget::windowTitleChanged, view_.get(), &QWidget::setWindowTitle);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setBackgroundBrush(Qt::black);
    // Pixels picked, never blended: no smoothing of the pictures nor of the
    // shapes' edges.
    view_->setRenderHint(QPainter::SmoothPixmapTransform, false);
    view_->setRenderHint(QPainter::Antialiasing, false);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view_->setScene(new QGraphicsScene(view_.get()));
    view_->installEventFilter(this);
    normal_position_ = window_.pos();
    window_.hide();
    // Polished first: a window never shown yet (--full-screen) would take
    // its style sheet's fonts, of its own scale, when first polished in
    // the view.
    window_.ensurePolished();
    window_.UseFontFor(zoom_);
    proxy_ = view_->scene()->addWidget(&window_);
    proxy_->setPos(0, 0);
    window_.show();
    // The window's top-left corner on a whole screen pixel, so that whole
    // zooms keep every block whole; centred, below the title's band.
    const qreal scale = zoom_ / screen->devicePixelRatio();
    const QSizeF shown = QSizeF(window_.size()) * zoom_;
    const QPointF corner(
        std::floor((screen_pixels.width() - shown.width()) / 2),
        std::max<qreal>(band, std::floor((screen_pixels.height() - shown.height()) / 2)));
    view_->scale(scale, scale);
    view_->setSceneRect(QRectF(-corner / zoom_, QSizeF(screen_pixels) / zoom_));
    view_->setGeometry(screen->geometry());
    // The title's line, in the middle of the margin above the window and
    // across the screen, reads the window's own title.
    title_line_ = view_->scene()->addSimpleText(QString());
    title_line_->setBrush(Qt::white);
    QFont font = FallbackWindowFont();
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(band * kTitleTextShareOfBand / zoom_))));
    title_line_->setFont(font);
    title_margin_ = QRectF(view_->sceneRect().topLeft(),
                           QSizeF(view_->sceneRect().width(), corner.y() / zoom_));
    ShowTitle(window_.windowTitle());
    connect(&window_, &QWidget::windowTitleChanged, this, &FullScreen::ShowTitle);
    leave_->setEnabled(true);
    view_->showFullScreen();
    view_->activateWindow();
    window_.setFocus();
}

void FullScreen::ShowTitle(const QString& title) {
    title_line_->setText(title);
    const QRectF text = title_line_->boundingRect();
    title_line_->setPos(title_margin_.center() - text.center());
}

void FullScreen::Leave() {
    if (!IsActive()) {
        return;
    }
    leave_->setEnabled(false);
    view_->removeEventFilter(this);
    proxy_->setWidget(nullptr);
    proxy_ = nullptr;
    // Shown in the view, the window still counts as shown: hidden first, so
    // that showing it makes it a window on the screen again.
    window_.hide();
    disconnect(&window_, &QWidget::windowTitleChanged, this, &FullScreen::ShowTitle);
    title_line_ = nullptr;
    view_.reset();
    zoom_ = 1;
    window_.UseFontFor(window_.devicePixelRatioF());
    window_.move(normal_position_);
    if (!closing_) {
        window_.show();
        // Once the window system has the window again, so that the keys
        // go to it.
        QTimer::singleShot(0, &window_, [window = &window_] { window->activateWindow(); });
    }
    closing_ = false;
}

// Closing the view closes the window, and so ends the program, as the
// window's own close box does; closing the window ("Quitter") closes the
// view.
bool FullScreen::eventFilter(QObject* watched, QEvent* event) {
    // The window, inside the view, is activated with it: its first
    // activation brings the observation messages, started full screen too.
    if (watched == view_.get() && event->type() == QEvent::WindowActivate) {
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&window_, &activate);
        return false;
    }
    if (event->type() != QEvent::Close || !IsActive() || closing_) {
        return false;
    }
    closing_ = true;
    if (watched == &window_) {
        QTimer::singleShot(0, view_.get(), [this] { view_->close(); });
    } else if (watched == view_.get()) {
        window_.close();
        QTimer::singleShot(0, this, [this] {
            Leave();
            closing_ = false;
        });
    }
    return false;
}

}  // namespace simulator
