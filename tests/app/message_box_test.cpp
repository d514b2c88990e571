// SPDX-License-Identifier: GPL-3.0-or-later
// The simulator's modal box, built without being run: each text on the
// lines it is written on, within a 1024 × 768 screen.
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "app/message_box.h"
#include "app/texts.h"
#include "tests/app/window_fixture.h"

namespace simulator::testing_support {
namespace {

// Bands of inked rows of an image: one for each line of text drawn.
int InkedBands(const QImage& image) {
    // A band begins at an inked row that follows a blank one: rows blank, inked, inked, blank,
    // inked give 2. One blank row is enough to end a band, so letters of a line must not leave
    // such a gap between them.
    int bands = 0;
    bool in_band = false;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x) {
            // Only pixels darker than mid grey are ink, which leaves out a light background and
            // the palest edges of smoothed letters. The scan of a row stops at the first one.
            inked = qGray(image.pixel(x, y)) < 128;
        }
        bands += inked && !in_band;
        in_band = inked;
    }
    return bands;
}

// One box to build: `name` only labels failures, the rest goes to the constructor.
struct BoxCase {
    const char* name;
    QString caption;
    TMessageBox::Icon icon;
    QString text;
};

TEST(MessageBox, EveryTextStaysOnItsLinesWithinA1024By768Screen) {
    const std::vector<BoxCase> cases = {
        {"day and Jupiter down", texts::kApplicationTitle, TMessageBox::Icon::kNone,
         texts::kDayAndJupiterDown},
        {"daytime", texts::kApplicationTitle, TMessageBox::Icon::kNone, texts::kDaytime},
        {"Jupiter down", texts::kApplicationTitle, TMessageBox::Icon::kNone, texts::kJupiterDown},
        {"bad weather", texts::kApplicationTitle, TMessageBox::Icon::kNone, texts::kBadWeather},
        {"about", texts::kInformationCaption, TMessageBox::Icon::kInformation, texts::kAbout},
    };
    // Room for the box with a window manager's frame around it.
    const QSize screen(1024, 768);
    // With this allowance the box itself may take at most 1008 × 728.
    const QSize frame_allowance(16, 40);
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        TMessageBox box(nullptr, c.caption, c.icon, c.text);
        EXPECT_EQ(box.windowTitle(), c.caption);
        QLabel* label = box.textLabel();
        const QStringList lines = c.text.split(QLatin1Char('\r'));
        const QFontMetrics metrics(label->font());
        // Widths are measured in the label's own font, since another font would give a different
        // longest line.
        int widest = 0;
        int written = 0;  // lines that hold some text
        for (const QString& line : lines) {
            widest = qMax(widest, metrics.horizontalAdvance(line));
            // Blank lines take height but draw no ink: "A\r\rB" is three lines for the height
            // check and two for the band count.
            written += !line.trimmed().isEmpty();
        }
        EXPECT_GE(label->contentsRect().width(), widest) << "the longest line is cut or wrapped";
        // The slack is the leading and one pixel, less than a line spacing, so a single wrapped
        // line exceeds the limit.
        EXPECT_LE(label->height(), metrics.lineSpacing() * lines.size() + metrics.leading() + 1)
            << "a line wraps onto another";
        // Grabbing renders the label off screen, so the box need not be shown.
        EXPECT_EQ(InkedBands(label->grab().toImage()), written) << "lines drawn";
        EXPECT_LE(box.width() + frame_allowance.width(), screen.width());
        EXPECT_LE(box.height() + frame_allowance.height(), screen.height());
        EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "a box of fixed size";
    }
}

TEST(MessageBox, OneDefaultOkButtonThatClosesTheBox) {
    for (const TMessageBox::Icon icon :
         {TMessageBox::Icon::kNone, TMessageBox::Icon::kInformation}) {
        TMessageBox box(nullptr, texts::kInformationCaption, icon, texts::kAbout);
        const QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
        // This must stop the test on failure, because `buttons[0]` is read below.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "OK");
        EXPECT_TRUE(buttons[0]->isDefault()) << "Return closes the box";
        // An icon beside the text for the information box only.
        int pictures = 0;
        for (const QLabel* label : box.findChildren<QLabel*>()) {
            // A label that holds text has a null pixmap and adds 0.
            pictures += !label->pixmap().isNull();
        }
        EXPECT_EQ(pictures, icon == TMessageBox::Icon::kInformation ? 1 : 0);
        // Starting from Rejected makes sure that the Accepted read below comes from the click.
        box.setResult(QDialog::Rejected);
        buttons[0]->click();
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
}

}  // namespace
}  // namespace simulator::testing_support
