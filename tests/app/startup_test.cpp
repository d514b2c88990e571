// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

#include "app/texts.h"
#include "app/window_font.h"
#include "astro/timlib.h"
#include "core/satellites.h"
#include "core/skycheck.h"
#include "tests/app/window_fixture.h"
#include "tests/support/tolerances.h"

namespace simulator::testing_support {
namespace {

using namespace ::test_support;

// Checks what the window looks like and holds right after it is created for a chosen instant. Most
// tests begin with `Start`, which takes one of the fixed instants, and then read the result
// through `form` for the window and its timers, `ui()` for the controls and `state` for the
// simulation. Several go further by running ticks, pressing keys, or moving `clock` and calling
// `planetes` again. The `TimeFormatWithoutZone` tests need no window: they check the function
// behind the title's time against a table of patterns and against the locales Qt knows.
class StartupTest : public WindowTest {};

// The blanks count: the title opens with one, and runs of them separate its parts. The time shows
// no zone, although the French long format "HH:mm:ss t" asks for one.
TEST_F(StartupTest, TitleIsThePrefixTheDateAndTheTime) {
    Start(kNightJupiterUp);
    const QString title = form->windowTitle();
    EXPECT_EQ(title, " Mesure de la masse de Jupiter  (Simulateur )      15/12/2023    21:00:00");
}

// A row gives a pattern and the same pattern once the zone is gone. An empty `locale` marks a
// pattern that belongs to no particular locale, so only the stripping is checked for it.
struct ZoneFreeFormat {
    const char* locale;  // one locale whose long time format this is
    const char* format;
    // What must remain: "H:mm:ss (t)" becomes "H:mm:ss", with the brackets and the blank before
    // them gone too, while quoted literals such as 'ч' stay as they are.
    const char* without_zone;
};

// Long time formats of the locales' data, one of each shape the zone takes.
const ZoneFreeFormat kZoneFreeFormats[] = {
    {"fr_FR", "HH:mm:ss t", "HH:mm:ss"},
    {"fa_IR", "H:mm:ss (t)", "H:mm:ss"},
    {"yue_HK", "APh:mm:ss [t]", "APh:mm:ss"},
    {"sq_AL", "h:mm:ss AP, t", "h:mm:ss AP"},
    {"be_BY", "HH:mm:ss, t", "HH:mm:ss"},
    {"my_MM", "t HH:mm:ss", "HH:mm:ss"},
    {"zh_SG", "t APh:mm:ss", "APh:mm:ss"},
    {"bg_BG", "H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
    {"fr_CA", "HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
    {"eo_001", "H-'a' 'horo' 'kaj' m:ss t", "H-'a' 'horo' 'kaj' m:ss"},
    {"nds_DE", "'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
    {"", "HH:mm:ss", "HH:mm:ss"},
    {"", "HH:mm:ss ( tttt )", "HH:mm:ss"},
    {"", "'at' HH:mm", "'at' HH:mm"},
};

TEST(TimeFormatWithoutZone, DropsTheZoneWithItsBracketsAndSeparators) {
    // The patterns hold non-ASCII letters, so both columns are decoded as UTF-8. Locale names are
    // plain ASCII and are read as Latin-1.
    for (const ZoneFreeFormat& c : kZoneFreeFormats) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(TimeFormatWithoutZone(QString::fromUtf8(c.format)),
                  QString::fromUtf8(c.without_zone));
        // Ties the row to the locale data of the Qt in use. When a Qt release changes a locale's
        // long format, this check fails even though the stripping still works, and the row needs
        // the new pattern.
        if (*c.locale != '\0') {
            EXPECT_EQ(QLocale(QString::fromLatin1(c.locale)).timeFormat(QLocale::LongFormat),
                      QString::fromUtf8(c.format));
        }
    }
}

// Whatever the user's locale, the time in the title ends on the time itself:
// no empty brackets, no dangling comma, no zone.
TEST(TimeFormatWithoutZone, LeavesNoTraceOfTheZoneInAnyLocale) {
    // An hour past noon with a one-digit minute and second exercises the AM/PM marker as well as
    // the zero padding.
    const QTime time(21, 7, 9);
    // Three "any" arguments make Qt return the locales it has data for, so the loop also covers
    // shapes the table does not list.
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        SCOPED_TRACE(locale.name().toStdString());
        const QString format = TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat));
        const QString text = locale.toString(time, format);
        EXPECT_FALSE(text.isEmpty());
        // A blank left over at either end, as in "21:07:09 ", makes the trimmed copy differ.
        EXPECT_EQ(text, text.trimmed());
        for (const char* trace : {"()", "( )", "[]", "{}"}) {
            EXPECT_FALSE(text.contains(QLatin1String(trace))) << text.toStdString();
        }
        EXPECT_FALSE(text.endsWith(QLatin1Char(','))) << text.toStdString();
        EXPECT_FALSE(text.startsWith(QLatin1Char(','))) << text.toStdString();
        // Formatting the pattern "t" alone gives the zone as this locale writes it, which is the
        // text to look for.
        const QString zone = locale.toString(time, QStringLiteral("t"));
        // Every string contains the empty string, so without this guard a locale that prints no
        // zone would fail.
        if (!zone.isEmpty()) {
            EXPECT_FALSE(text.contains(zone)) << text.toStdString();
        }
    }
}

TEST_F(StartupTest, TitleEndsOnTheTimeInAPersianLocale) {
    // The default locale must change before `Start`, because the title is composed while the
    // window is being created.
    QLocale::setDefault(QLocale(QLocale::Persian, QLocale::Iran));
    Start(kNightJupiterUp);
    const QString title = form->windowTitle();
    // Put back before the checks, so that the tests that follow find the French default whatever
    // the outcome here.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_FALSE(title.endsWith(QLatin1Char(')'))) << title.toStdString();
    // Persian text uses its own digits, so the expected ending is written by the same locale; a
    // literal "21:00:00" would not match.
    EXPECT_TRUE(title.endsWith(QLocale(QLocale::Persian, QLocale::Iran)
                                   .toString(QTime(21, 0, 0), QStringLiteral("H:mm:ss"))))
        << title.toStdString();
}

TEST_F(StartupTest, ControlsStandWhereTheDesignPutsThem) {
    Start(kNightJupiterUp);
    struct Placement {
        QWidget* widget;
        QRect geometry;
    };
    // Geometry is relative to the parent widget: Button5 at (24, 128) is measured inside
    // GroupBox1, not inside the window. Shape7 starts at x = 315 and is 3 wide, so its middle
    // column is 316; Shape8 has its middle row at 191. The rendering test probes both.
    const Placement placements[] = {
        {ui().Shape1, {112, 24, 409, 337}},   {ui().Shape7, {315, 24, 3, 337}},
        {ui().Shape8, {148, 190, 337, 3}},    {ui().Image2, {519, 2, 45, 45}},
        {ui().GroupBox3, {72, 368, 490, 33}}, {ui().GroupBox1, {16, 48, 89, 153}},
        {ui().Button1, {36, 24, 17, 17}},     {ui().Button2, {36, 80, 17, 17}},
        {ui().Button3, {8, 52, 17, 17}},      {ui().Button4, {64, 52, 17, 17}},
        {ui().Button5, {24, 128, 41, 17}},    {ui().GroupBox2, {16, 216, 89, 81}},
        {ui().Edit1, {14, 24, 60, 21}},       {ui().Button6, {24, 56, 41, 17}},
        {ui().Button9, {512, 176, 49, 25}},
    };
    for (const Placement& p : placements) {
        EXPECT_EQ(p.widget->geometry(), p.geometry) << p.widget->objectName().toStdString();
    }
    // Only the size is compared for the squares, since their places follow from the satellites'
    // positions at the chosen instant.
    for (QWidget* square :
         {static_cast<QWidget*>(ui().Shape3), static_cast<QWidget*>(ui().Shape4),
          static_cast<QWidget*>(ui().Shape5), static_cast<QWidget*>(ui().Shape6)}) {
        EXPECT_EQ(square->size(), QSize(5, 5));
    }
    EXPECT_EQ(ui().Image1->size(), QSize(15, 15));
    // Labels are compared by their top-left corner alone; their extent is not checked here.
    const struct {
        QLabel* label;
        QPoint at;
    } labels[] = {{ui().Label9, {120, 304}},  {ui().Label10, {120, 328}},
                  {ui().Label12, {470, 304}}, {ui().Label13, {470, 328}},
                  {ui().Label1, {242, 14}},   {ui().Label11, {33, 112}}};
    for (const auto& l : labels) {
        EXPECT_EQ(l.label->pos(), l.at) << l.label->objectName().toStdString();
    }
}

TEST_F(StartupTest, EveryControlCarriesItsNameAsItsObjectName) {
    Start(kNightJupiterUp);
    const char* const names[] = {
        "Form1",     "Shape1",   "Shape3",  "Shape4",   "Shape5",   "Shape6",    "Shape7",
        "Shape8",    "Image1",   "Label9",  "Label10",  "Label12",  "Label13",   "Image2",
        "GroupBox3", "Label1",   "Label2",  "Label3",   "Label5",   "Label7",    "GroupBox1",
        "Button1",   "Button2",  "Button3", "Button4",  "Label11",  "Button5",   "GroupBox2",
        "Edit1",     "Button6",  "Button9", "Quitter1", "Interval", "Tempsrel1", "N1jourpas1",
        "N1",        "Apropos1", "Timer1",  "Timer2",   "Timer3",   "Timer4",    "Timer5"};
    for (const char* name : names) {
        // `findChild` searches the descendants and never the object itself, so the form has to be
        // named separately. Asking for QObject covers widgets, menus, actions and timers alike.
        const QObject* found =
            QString(name) == "Form1" ? form.get() : form->findChild<QObject*>(name);
        EXPECT_NE(found, nullptr) << name;
    }
    EXPECT_EQ(form->objectName(), "Form1");
    // The parent matters as much as the name, because the design coordinates of these controls are
    // relative to their group box.
    EXPECT_EQ(ui().Label2->parentWidget(), ui().GroupBox3);
    EXPECT_EQ(ui().Button5->parentWidget(), ui().GroupBox1);
    EXPECT_EQ(ui().Edit1->parentWidget(), ui().GroupBox2);
}

TEST_F(StartupTest, TextsAreExactAndFitTheirBoxes) {
    Start(kNightJupiterUp);
    // The expected texts are UTF-8 because of accents such as the one in "Ganymède", and are
    // decoded in the loop below.
    const std::pair<QString, const char*> captions[] = {
        {ui().Label9->text(), "I : io"},
        {ui().Label10->text(), "II : Europe"},
        {ui().Label12->text(), "III : Ganymède"},
        {ui().Label13->text(), "IV : Callisto"},
        {ui().GroupBox3->title(), "  Position des Satellites  "},
        {ui().Label1->text(), "J"},
        {ui().Label2->text(), "I"},
        {ui().Label3->text(), "II"},
        {ui().Label5->text(), "III"},
        {ui().Label7->text(), "IV"},
        {ui().GroupBox1->title(), " Raquette "},
        {ui().Button1->text(), "N"},
        {ui().Button2->text(), "S"},
        {ui().Button3->text(), "E"},
        {ui().Button4->text(), "O"},
        {ui().Label11->text(), "Suivi"},
        {ui().Button5->text(), "Off"},  // "On" in the design
        {ui().GroupBox2->title(), " Chrono "},
        {ui().Button6->text(), "Start"},
        {ui().Edit1->text(), ""},
        {ui().Button9->text(), " + 1 jour"},
        {ui().Quitter1->text(), "&Quitter"},
        {ui().Interval->title(), "Intervalle"},
        {ui().Tempsrel1->text(), "Temps réel"},
        {ui().N1jourpas1->text(), "1 jour / pas"},
        {ui().N1->text(), "?"},
        {ui().Apropos1->text(), "A propos !"},
    };
    for (const auto& [shown, want] : captions) {
        EXPECT_EQ(shown, QString::fromUtf8(want));
    }

    // `pixelSize` returns -1 for a font set in points, so this also shows that the size is given
    // in pixels and does not vary with the screen's DPI.
    EXPECT_EQ(form->font().pixelSize(), 11);
    // The window's font and the fallback face both fit the tightest boxes.
    for (const QFont& font : {form->font(), FallbackWindowFont()}) {
        SCOPED_TRACE(font.family().toStdString());
        const QFontMetrics metrics(font);
        // Label12 starts at x = 470 in a client area 572 wide, which leaves 102 pixels before its
        // text would be cut off.
        EXPECT_LE(metrics.horizontalAdvance(ui().Label12->text()), 572 - 470);
        // Button9 is 49 wide; less 4 pixels for its edges, the caption may take 45.
        EXPECT_LE(metrics.horizontalAdvance(ui().Button9->text()), ui().Button9->width() - 4);
        // Edit1 is 60 wide; less 6 pixels for frame and margins, the running text may take 54.
        EXPECT_LE(metrics.horizontalAdvance(texts::kChronoRunning), ui().Edit1->width() - 6);
        // The small buttons are 17 pixels high, so a taller line would not fit in them.
        EXPECT_LE(metrics.height(), 17);
        EXPECT_TRUE(FitsTheWindow(font));
        EXPECT_GE(font.pixelSize(), 9) << "still legible";
    }
}

TEST_F(StartupTest, WindowIsFixedWithAClientAreaOf572By407UnderTheMenu) {
    Start(kNightJupiterUp);
    form->show();
    EXPECT_EQ(ui().ClientArea->size(), QSize(572, 407));
    EXPECT_EQ(ui().ClientArea->mapTo(form.get(), QPoint(0, 0)),
              QPoint(0, form->menuBar()->height()));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const QList<QAction*> bar = form->menuBar()->actions();
    // Fatal on purpose: the lines below index up to `bar[4]`.
    ASSERT_EQ(bar.size(), 5);
    EXPECT_EQ(bar[0], ui().Quitter1);
    // A submenu stands in the bar as an action that carries it, so the menu is compared through
    // `menu()` instead of the action itself.
    EXPECT_EQ(bar[1]->menu(), ui().Interval);
    EXPECT_EQ(bar[2], ui().N1);
    EXPECT_EQ(bar[3], ui().Apropos1);
    EXPECT_EQ(bar[4]->text(), QString::fromUtf8("Relevé des mesures"));
}

TEST_F(StartupTest, MenuChecksTimersAndFocusOrder) {
    Start(kNightJupiterUp);
    EXPECT_TRUE(ui().Tempsrel1->isChecked());
    EXPECT_FALSE(ui().N1jourpas1->isChecked());
    EXPECT_TRUE(ui().Tempsrel1->isCheckable());
    EXPECT_TRUE(ui().N1jourpas1->isCheckable());
    // `isHidden` reports an explicit hide. `isVisible` would be false for all controls here,
    // because the window itself has not been shown.
    EXPECT_TRUE(ui().Button9->isHidden());

    const struct {
        QTimer* timer;
        const char* name;
        int interval;
        bool active;
    } timers[] = {{form->Timer1, "Timer1", 30000, true},
                  {form->Timer2, "Timer2", 500, false},
                  {form->Timer3, "Timer3", 200, true},
                  {form->Timer4, "Timer4", 1000, false},
                  {form->Timer5, "Timer5", 1000, true}};
    for (const auto& t : timers) {
        EXPECT_EQ(t.timer->objectName(), t.name);
        EXPECT_EQ(t.timer->interval(), t.interval) << t.name;
        EXPECT_EQ(t.timer->isActive(), t.active) << t.name;
        // Looking the timer up by name must lead to the very object the member points to, not to
        // another timer with the same name.
        EXPECT_EQ(form->findChild<QTimer*>(t.name), t.timer);
    }

    QWidget* order[] = {ui().Button1, ui().Button2, ui().Button3, ui().Button4,
                        ui().Button5, ui().Edit1,   ui().Button6, ui().Button9};
    // Stops one short of the end, since each pass compares a control with its successor.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* next = order[i]->nextInFocusChain();
        // The focus chain also holds widgets that Tab skips, such as labels, so these are passed
        // over. The chain is circular: reaching the start again ends the loop, and the check below
        // then fails.
        while (next != order[i] && !(next->focusPolicy() & Qt::TabFocus)) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, order[i + 1]) << "after " << order[i]->objectName().toStdString() << ": "
                                      << next->objectName().toStdString();
    }
}

TEST_F(StartupTest, ReturnOrEnterOnAFocusedButtonPressesIt) {
    Start(kNightJupiterUp);
    form->show();
    form->activateWindow();
    // Keyboard focus is granted only in an active window, so without this the `hasFocus` checks
    // below would fail for an unrelated reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), 1000));
    form->N1jourpas1Click();  // shows "+ 1 jour"
    // Taken after the click above, so that the expected date for Button9 counts from the state in
    // which the presses begin.
    const double julian_date = state.JulianDate;
    struct Press {
        QPushButton* button;
        std::function<bool()> pressed;
    };
    // The order matters, because each condition assumes the presses before it. Vertically Jupiter
    // goes 170, 160, 170, and horizontally 500, 490, 500, so both coordinates end where they
    // began.
    const std::vector<Press> presses = {
        {ui().Button1, [&] { return state.JupiterY == 160; }},
        {ui().Button2, [&] { return state.JupiterY == 170; }},
        {ui().Button3, [&] { return state.JupiterX == 490; }},
        {ui().Button4, [&] { return state.JupiterX == 500; }},
        {ui().Button5, [&] { return ui().Button5->text() == "On"; }},
        {ui().Button6, [&] { return ui().Edit1->text() == "En cours !"; }},
        {ui().Button9, [&] { return state.JulianDate == julian_date + 1.0; }},
    };
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const Press& press : presses) {
            SCOPED_TRACE(press.button->objectName().toStdString());
            press.button->setFocus();
            ASSERT_TRUE(press.button->hasFocus());
            QSignalSpy clicks(press.button, &QPushButton::clicked);
            QTest::keyClick(press.button, key);
            // Exactly one click: a key handled twice would toggle a button such as Button5 back
            // again.
            EXPECT_EQ(clicks.count(), 1);
            EXPECT_TRUE(press.pressed());
        }
        // The second round undoes the first: tracking and chronometer back off.
        state.JupiterX = 500;
        ui().Button5->setText("Off");
        state.ChronoRunning = false;
        ui().Edit1->clear();
        // Button9's condition is the saved date plus one day; without the reset, the second round
        // would reach plus two and fail.
        state.JulianDate = julian_date;
    }
}

TEST_F(StartupTest, DropDownMenuTakesTheWindowsFont) {
    Start(kNightJupiterUp);
    // `QFontInfo` describes the font actually chosen by the system, whereas `QFont` only holds the
    // request, so equal requests that resolve differently are caught.
    const QFontInfo window(form->font());
    const QFontInfo menu(ui().Interval->font());
    EXPECT_EQ(menu.family(), window.family());
    EXPECT_EQ(menu.pixelSize(), window.pixelSize());
    EXPECT_EQ(QFontInfo(form->menuBar()->font()).pixelSize(), window.pixelSize());
}

TEST_F(StartupTest, NightWithJupiterUpPlacesTheSatellitesForTheClockInstant) {
    Start(kNightJupiterUp);
    EXPECT_EQ(state.SiteLongitude, -3.36);
    EXPECT_EQ(state.SiteLatitude, 44.0);
    EXPECT_FALSE(state.IsDaytime);
    EXPECT_FALSE(state.JupiterHidden);
    // A Julian date is the modified one plus 2400000.5. For this instant the modified date is
    // 60293.875, which gives 2460294.375.
    EXPECT_DOUBLE_EQ(state.JulianDate, astro::ModifiedJulianDate(15, 12, 2023, 21.0) + 2400000.5);
    // The expected places come from the same function the program offers for them, so this checks
    // that the results reach the right fields and controls, not the astronomy itself.
    const SatellitePlacement want = PlaceSatellites(state.JulianDate);
    EXPECT_EQ(state.MoonDx1, want.moon_dx[0]);
    EXPECT_EQ(state.MoonDx4, want.moon_dx[3]);
    EXPECT_EQ(ui().Label7->x(), want.label_left[3]);
    // Array indexes start at 0: Shape3 to Shape6 are satellites 1 to 4, so Shape5 takes entry 2.
    // Its offset is added to Jupiter's height of 170.
    EXPECT_EQ(ui().Shape5->y(), 170 + want.square_dy[2]);
    EXPECT_EQ(state.JupiterX, 500);
    EXPECT_EQ(state.JupiterY, 170);
    EXPECT_EQ(state.SimYear, 2023);
    EXPECT_EQ(state.SimMonth, 12);
    EXPECT_EQ(state.SimDay, 15);
    EXPECT_DOUBLE_EQ(state.SimHour, 21.0);
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(Qt::black));
    EXPECT_TRUE(ui().Image1->isHidden());

    // Satellites whose square lies inside the field appear at the first tick.
    Ticks(1);
    const int offsets[4] = {state.MoonDx1, state.MoonDx2, state.MoonDx3, state.MoonDx4};
    QWidget* squares[4] = {ui().Shape3, ui().Shape4, ui().Shape5, ui().Shape6};
    for (int s = 0; s < 4; ++s) {
        // Offsets count leftwards from Jupiter's x of 500. Both limits are exclusive: an offset of
        // 31 gives 469, which is shown, while 30 gives 470, which stays hidden.
        const int position = 500 - offsets[s];
        EXPECT_EQ(!squares[s]->isHidden(), position > 148 && position < 470)
            << "satellite " << s + 1;
    }
}

TEST_F(StartupTest, DaytimeStartLeavesTheFieldBlueAndTheRefreshStopped) {
    Start(kDayJupiterUp);
    EXPECT_TRUE(state.IsDaytime);
    EXPECT_FALSE(state.JupiterHidden);
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(0, 0, 255));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->Timer3->isActive());
    EXPECT_TRUE(form->Timer5->isActive());
    // Zero means that the date was not filled in, in contrast to a night start with Jupiter up.
    EXPECT_EQ(state.JulianDate, 0.0);
    EXPECT_EQ(state.SimHour, 0.0);
    // The strip's marks keep their design places until the satellites are placed.
    EXPECT_EQ(ui().Label2->x(), 432);
    EXPECT_EQ(ui().Label7->x(), 472);
    EXPECT_TRUE(boxes.shown.empty()) << "the window's creation shows no message";
    // Timer3 and Timer5 still run by day, so a few ticks check that they do not bring up any body.
    Ticks(3);
    for (int body = 0; body < 5; ++body) {
        EXPECT_TRUE(BodyControl(body)->isHidden());
    }
}

TEST_F(StartupTest, NightWithJupiterDownKeepsTheFieldBlackAndEmpty) {
    Start(kNightJupiterDown);
    EXPECT_FALSE(state.IsDaytime);
    EXPECT_TRUE(state.JupiterHidden);
    // The colour follows day or night alone, while Timer1 needs both a night sky and Jupiter up;
    // that is why the field is black here and yet the timer is stopped.
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(Qt::black));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(state.JulianDate, 0.0);
}

TEST_F(StartupTest, RenderedFieldCrossHairAndBackground) {
    Start(kNightJupiterUp);
    form->show();
    const QImage image = RenderClientArea();
    // Read from the palette so that the check holds whichever grey the style uses for the window's
    // background.
    const QColor face = form->palette().color(QPalette::Window);
    struct Probe {
        QPoint at;
        QColor want;
        const char* what;
    };
    // Shape1 is 409 wide but its circle is only 337 across, centred: (409 - 337) / 2 = 36, so the
    // circle starts at x = 112 + 36 = 148. Points within the bounds but outside the circle must
    // show the window's background.
    const Probe probes[] = {
        {{200, 100}, Qt::black, "inside the field"},
        {{316, 100}, Qt::red, "vertical line of the cross-hair"},
        {{400, 191}, Qt::red, "horizontal line of the cross-hair"},
        {{315, 100}, Qt::black, "outline of the vertical line"},
        {{120, 30}, face, "inside Shape1's bounds, outside the circle"},
        {{500, 200}, face, "right of the field"},
        {{147, 192}, face, "just left of the circle"},
        {{155, 212}, Qt::black, "just inside the left edge"},
        {{507, 172}, face, "where Jupiter waits, hidden"},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(image.pixelColor(p.at), p.want) << p.what;
    }
    // The circle's extreme pixels: diameter 337 from x = 148, y = 24.
    EXPECT_EQ(image.pixelColor(148, 192), QColor(Qt::black));
    // The last column is 148 + 337 - 1 = 484; the next probe, two pixels further right, must
    // already be background.
    EXPECT_EQ(image.pixelColor(484, 200), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(486, 192), face);
    EXPECT_EQ(image.pixelColor(316, 24), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(330, 22), face);
}

}  // namespace
}  // namespace simulator::testing_support

namespace simulator::testing_support {
namespace {

TEST_F(StartupTest, SkyCheckColoursTheFieldAndClearsAStaleFlag) {
    Start(kNightJupiterUp);
    // The Sun up and Jupiter up: a JupiterHidden left set is cleared.
    clock.Set(kDayJupiterUp.year, kDayJupiterUp.month, kDayJupiterUp.day, 12, 0, 0);
    // Set by hand to a value that contradicts the sky, to prove that the check writes the flag in
    // both directions and does not only raise it.
    state.JupiterHidden = true;
    form->planetes();
    EXPECT_TRUE(state.IsDaytime);
    EXPECT_FALSE(state.JupiterHidden);
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(0, 0, 255));

    // Back to the night: the field turns black again.
    clock.Set(kNightJupiterUp.year, kNightJupiterUp.month, kNightJupiterUp.day, 21, 0, 0);
    // The same window is checked a second time, so the colour must follow the clock and not stay
    // as the previous call left it.
    form->planetes();
    EXPECT_FALSE(state.IsDaytime);
    EXPECT_EQ(ui().Shape1->fillColor(), QColor(Qt::black));
}

}  // namespace
}  // namespace simulator::testing_support
