// SPDX-License-Identifier: GPL-3.0-or-later
// The window is laid out by the core's layout, and its circle shape paints
// the core's disc rows, from which the page draws its field.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "app/shape.h"
#include "core/field_disc.h"
#include "core/layout.h"
#include "window_fixture.h"

namespace simulator {
namespace {

using testing_support::kDayJupiterUp;
using testing_support::WindowTest;

class LayoutTest : public WindowTest {};

QString NameOf(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// In daytime nothing is placed by the rules: every control stands where the
// layout puts it, in the parent it names, and the window has no other.
TEST_F(LayoutTest, EveryControlStandsWhereTheLayoutPutsIt) {
    Start(kDayJupiterUp);
    const QWidget* client = ui().ClientArea;
    EXPECT_EQ(client->size(), QSize(layout::kClientWidth, layout::kClientHeight));
    std::set<QString> named;
    for (const layout::Control& c : layout::kControls) {
        const QString name = NameOf(c.name);
        named.insert(name);
        const auto* widget = client->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << c.name;
        const QString parent =
            c.parent == layout::kWindow ? QStringLiteral("ClientArea") : NameOf(c.parent);
        EXPECT_EQ(widget->parentWidget()->objectName(), parent) << c.name;
        EXPECT_EQ(widget->pos(), QPoint(c.left, c.top)) << c.name;
        if (c.kind != layout::Kind::kLabel) {
            EXPECT_EQ(widget->size(), QSize(c.width, c.height)) << c.name;
        }
    }
    const QRegularExpression control(QStringLiteral("^[A-Z][A-Za-z]*[0-9]+$"));
    for (const QWidget* widget : client->findChildren<QWidget*>()) {
        if (control.match(widget->objectName()).hasMatch()) {
            EXPECT_TRUE(named.count(widget->objectName())) << widget->objectName().toStdString();
        }
    }
}

// The rows painted into an image of the shape's size: outline black, fill
// in `fill`, the rest transparent.
QImage PaintedRows(QSize size, const std::vector<DiscRow>& rows, QColor fill) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const DiscRow& row : rows) {
        for (int x = row.outer_left; x <= row.outer_right; ++x) {
            const bool inside = x >= row.fill_left && x <= row.fill_right;
            image.setPixelColor(x, row.y, inside ? fill : QColor(Qt::black));
        }
    }
    return image;
}

TEST(CircleShapeTest, PaintsExactlyTheCoresDiscRows) {
    const QColor fill(0, 0, 255);
    const QSize sizes[] = {
        {layout::kField.width, layout::kField.height},  // the telescope field
        {337, 409},                                     // the same disc, standing
        {21, 21},
        {99, 61},
        {5, 5},
    };
    for (const QSize size : sizes) {
        TShape shape;
        shape.setCircle(true);
        shape.setFillColor(fill);
        shape.resize(size);
        QImage painted(size, QImage::Format_ARGB32);
        painted.fill(Qt::transparent);
        shape.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage expected = PaintedRows(size, CircleRows(size.width(), size.height()), fill);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                ASSERT_EQ(painted.pixel(x, y), expected.pixel(x, y))
                    << size.width() << " x " << size.height() << " at (" << x << ", " << y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace simulator
