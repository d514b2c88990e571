// A filled circle or rectangle with a 1-pixel black outline, drawn to the
// pixel in its bounds: the telescope field, the cross-hair and the
// satellites' squares.
#pragma once

#include <QColor>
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
    bool circle_ = false;
    QColor fill_ = Qt::white;
};

}  // namespace simulator
