// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/notebook_window.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/jupiter1.h"
#include "core/simulator.h"

namespace simulator {
namespace {

namespace nb = notebook;

// The length goes with the pointer because a string_view need not end in a zero byte.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The order matters: FillRow adds the choices in this order, selects one by the enum's numeric
// value and turns a chosen index back into a value through the same array. A value's place here
// must therefore equal its number; the same holds for kUnits.
constexpr std::array<nb::Side, 3> kSides = {nb::Side::kNone, nb::Side::kEast, nb::Side::kWest};
constexpr std::array<nb::Unit, 3> kUnits = {nb::Unit::kRadii, nb::Unit::kPixels,
                                            nb::Unit::kSeconds};

// A distance as the pupil would type it back: decimal comma, no trailing zeros.
QString DistanceText(const std::optional<double>& distance) {
    // A measure without a distance gives an empty field, which stays distinct from a distance of
    // 0.
    return distance ? Q(nb::DecimalComma(*distance, 3)) : QString();
}

// The field is created without a parent; the form layout that receives it gives it one. Keyboard
// tracking makes valueChanged fire while the pupil is still typing, so the curve follows each
// keystroke.
QDoubleSpinBox* SinusoidField(double low, double high, double step, int decimals) {
    auto* field = new QDoubleSpinBox;
    field->setLocale(QLocale(QLocale::French, QLocale::France));
    field->setRange(low, high);
    field->setSingleStep(step);
    field->setDecimals(decimals);
    field->setKeyboardTracking(true);
    return field;
}

}  // namespace

// ---- Files and boxes --------------------------------------------------------

QString QtNotebookFiles::SavePath(QWidget* parent, const QString& suggested) {
    // A cancelled dialog gives an empty path, here and in OpenPath; Export and Import both take
    // that as "do nothing".
    return QFileDialog::getSaveFileName(parent, Q(nb::texts::kExport), suggested,
                                        QStringLiteral("CSV (*.csv)"));
}

QString QtNotebookFiles::OpenPath(QWidget* parent) {
    // The second filter lets a file be picked whatever its extension; its content decides later
    // whether it is accepted.
    return QFileDialog::getOpenFileName(parent, Q(nb::texts::kImport), QString(),
                                        QStringLiteral("CSV (*.csv);;* (*)"));
}

// Only an explicit Yes confirms; closing the question in another way counts as a refusal.
bool QtNotebookFiles::Confirm(QWidget* parent, const QString& question) {
    return QMessageBox::question(parent, Q(nb::texts::kTitle), question) == QMessageBox::Yes;
}

void QtNotebookFiles::Tell(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, Q(nb::texts::kTitle), text);
}

// ---- The window -------------------------------------------------------------

NotebookWindow::NotebookWindow(Simulator& machine, const nb::GroupKey& key, const QString& folder,
                               NotebookFiles& files, QWidget* parent)
    : QDialog(parent),
      machine_(machine),
      files_(&files),
      notebook_(key),
      stored_path_(QDir(folder).filePath(Q(nb::StoredFileName(key)))) {
    setWindowTitle(Q(nb::texts::kTitle));
    auto* layout = new QVBoxLayout(this);

    auto* bar = new QHBoxLayout;
    auto* satellite_label = new QLabel(Q(nb::texts::kSatellite));
    satellite_ = new QComboBox;
    // Filled before the combo box's signal is connected below: adding the first item changes the
    // current index, and the handler would then use fields, a plot and a table that do not exist
    // yet.
    for (std::size_t s = 0; s < kSatelliteCount; ++s) {
        satellite_->addItem(Q(nb::SatelliteLabel(s)));
    }
    satellite_label->setBuddy(satellite_);
    record_now_ = new QPushButton(Q(nb::texts::kRecordNow));
    auto* export_button = new QPushButton(Q(nb::texts::kExport));
    auto* import_button = new QPushButton(Q(nb::texts::kImport));
    bar->addWidget(satellite_label);
    bar->addWidget(satellite_);
    bar->addStretch();
    bar->addWidget(record_now_);
    bar->addWidget(export_button);
    bar->addWidget(import_button);
    layout->addLayout(bar);

    table_ = new QTableWidget(0, kColumnCount);
    QStringList headers;
    for (const std::string_view column : nb::texts::kColumns) {
        headers << Q(column);
    }
    table_->setHorizontalHeaderLabels(headers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(table_, 3);
    layout->addWidget(new QLabel(Q(nb::texts::kConvention)));

    auto* sinusoid = new QGroupBox(Q(nb::texts::kSinusoid));
    auto* fields = new QHBoxLayout(sinusoid);
    // These fields, the names below and the parts in the handler share one order: amplitude,
    // period, phase, offset. A change to one list must be made in the others.
    sinusoid_fields_ = {SinusoidField(0, 200, 0.1, 2), SinusoidField(0, 100, 0.01, 3),
                        SinusoidField(-100, 100, 0.01, 3), SinusoidField(-50, 50, 0.1, 2)};
    const std::array<std::string_view, 4> names = {nb::texts::kAmplitude, nb::texts::kPeriod,
                                                   nb::texts::kPhase, nb::texts::kOffset};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* form = new QFormLayout;
        form->addRow(Q(names[i]), sinusoid_fields_[i]);
        fields->addLayout(form);
        // A change goes straight into the shown satellite's sinusoid and asks for a repaint.
        // Nothing is saved here, since the CSV is made from the notebook alone and the sinusoids
        // live outside it.
        connect(sinusoid_fields_[i], &QDoubleSpinBox::valueChanged, this, [this, i](double value) {
            nb::Sinusoid& s = ShownSinusoid();
            // The index picks the part to write: field 1, the period, writes parts[1], which is
            // s.period.
            double* const parts[] = {&s.amplitude, &s.period, &s.phase, &s.offset};
            *parts[i] = value;
            plot_->update();
        });
    }
    layout->addWidget(sinusoid);

    // The plot holds no data: it calls this function whenever it needs its drawing, with its size
    // at that moment. After a change to the measures, the satellite or the sinusoid, update() is
    // therefore enough.
    plot_ = new NotebookPlot(
        [this](double width, double height) {
            return nb::MakePlot(notebook_, Shown(), ShownSinusoid(), width, height);
        },
        this);
    plot_->setMinimumHeight(220);
    plot_->setAccessibleName(Q(nb::texts::kPlotAxisX) + QStringLiteral(" / ") +
                             Q(nb::texts::kPlotAxisT));
    layout->addWidget(plot_, 2);
    status_ = new QLabel;
    status_->setWordWrap(true);
    layout->addWidget(status_);

    // By the time this runs, Shown() already gives the new satellite, so the fields are loaded
    // from its own sinusoid before the rows are made again for it.
    connect(satellite_, &QComboBox::currentIndexChanged, this, [this] {
        const nb::Sinusoid s = ShownSinusoid();
        const double values[] = {s.amplitude, s.period, s.phase, s.offset};
        for (std::size_t i = 0; i < sinusoid_fields_.size(); ++i) {
            // Without the blocker, setValue would fire valueChanged, whose handler writes into the
            // sinusoid being loaded and asks for a repaint at every field.
            const QSignalBlocker quiet(sinusoid_fields_[i]);
            sinusoid_fields_[i]->setValue(values[i]);
        }
        Rebuild();
    });
    connect(record_now_, &QPushButton::clicked, this, &NotebookWindow::RecordNow);
    connect(export_button, &QPushButton::clicked, this, &NotebookWindow::Export);
    connect(import_button, &QPushButton::clicked, this, &NotebookWindow::Import);
    resize(760, 680);
    // Loading only fills the notebook; Rebuild then makes the first rows, as the combo box's
    // handler has not run yet.
    LoadStored();
    Rebuild();
}

// A combo box with no selection reports -1; that becomes 0, so the result can always index the
// measures and sinusoids.
std::size_t NotebookWindow::Shown() const {
    return static_cast<std::size_t>(std::max(0, satellite_->currentIndex()));
}

// Each satellite has its own sinusoid, so a curve fitted to one is found again after looking at
// another. The reference lets the fields' handler write in place.
nb::Sinusoid& NotebookWindow::ShownSinusoid() {
    return sinusoids_[Shown()];
}

// A notebook kept by an earlier session goes on; a file that cannot be read
// is put aside, never written over.
void NotebookWindow::LoadStored() {
    // No content leaves the notebook empty and kept_ as it was, so nothing is written to disk
    // until the window is first opened.
    const std::optional<std::string> content = nb::ReadWholeFile(stored_path_.toStdString());
    if (!content) {
        return;
    }
    nb::ImportResult stored = nb::FromCsv(*content, notebook_.key());
    if (stored.notebook) {
        notebook_ = std::move(*stored.notebook);
        // A notebook found on disk is kept from the start: nights followed later are saved even if
        // the window is never opened in this session.
        kept_ = true;
    } else {
        QFile::rename(stored_path_, stored_path_ + QStringLiteral(".illisible"));
    }
}

// The first opening creates the folder and the file, even for a notebook without nights; later
// ones only bring the window forward. kept_ must be set before Save, which returns at once while
// it is false.
void NotebookWindow::Open() {
    if (!kept_) {
        kept_ = true;
        QDir().mkpath(QFileInfo(stored_path_).absolutePath());
        Save();
    }
    show();
    raise();
    activateWindow();
}

// Until the notebook is kept, changes stay in memory. Afterwards each call writes the whole
// notebook again, not just the night that changed.
void NotebookWindow::Save() {
    if (!kept_) {
        return;
    }
    const std::string failure =
        nb::SaveAtomically(stored_path_.toStdString(), nb::ToCsv(notebook_));
    // An empty string means success. A failure is only reported on the status line; the notebook
    // in memory goes on unchanged.
    if (!failure.empty()) {
        status_->setText(Q(nb::texts::kSavedFailed) + Q(failure));
    }
}

// Called after the notebook has changed. It leaves the table alone, so callers first bring their
// own cells up to date.
void NotebookWindow::Changed() {
    Save();
    plot_->update();
}

// Runs after the simulator's timers and next-day button, and does nothing unless the notebook
// reports a change. The new table row takes the next index: with 4 rows shown, row 4 is added and
// filled from nights()[4]. Table rows and nights must therefore stay equal in number and order.
void NotebookWindow::Follow() {
    if (notebook_.Follow(machine_)) {
        const int row = table_->rowCount();
        table_->setRowCount(row + 1);
        FillRow(row);
        table_->scrollToBottom();
        Changed();
    }
}

void NotebookWindow::RecordNow() {
    const std::size_t before = notebook_.nights().size();
    // No row means there is nothing to show. A row can also come back without the notebook having
    // grown; it is then only selected, with no refill and no save.
    const std::optional<std::size_t> row = notebook_.RecordNow(machine_);
    if (!row) {
        return;
    }
    if (notebook_.nights().size() != before) {
        table_->setRowCount(static_cast<int>(notebook_.nights().size()));
        FillRow(static_cast<int>(*row));
        Changed();
    }
    table_->selectRow(static_cast<int>(*row));
}

void NotebookWindow::Rebuild() {
    // Going through zero rows discards the old cell editors, whose handlers still hold the
    // satellite they were made for.
    table_->setRowCount(0);
    table_->setRowCount(static_cast<int>(notebook_.nights().size()));
    for (int row = 0; row < table_->rowCount(); ++row) {
        FillRow(row);
    }
    plot_->update();
}

// Fills one row for the shown satellite and connects its editors. The handlers capture the night
// and satellite by number, which stays right because changing satellite or importing rebuilds
// every row.
void NotebookWindow::FillRow(int row) {
    const auto n = static_cast<std::size_t>(row);
    const nb::Night& night = notebook_.nights()[n];
    const std::size_t s = Shown();
    const nb::Measure& measure = night.measures[s];
    const auto item = [&](int column, const QString& text) {
        auto* cell = new QTableWidgetItem(text);
        // The table takes ownership of the cell and deletes any item it replaces.
        table_->setItem(row, column, cell);
    };
    item(kNight, Q(nb::NightNumberText(n)));
    item(kDate, Q(nb::DateText(night.instant)));
    item(kClock, Q(nb::ClockText(night.instant)));
    item(kSky, Q(nb::SkyText(night.sky)));
    // Measures can be entered only for a night with a clear sky; on other nights the editors stay
    // visible but disabled.
    const bool observed = night.sky == nb::Sky::kClear;

    auto* side = new QComboBox;
    for (const nb::Side choice : kSides) {
        side->addItem(Q(nb::SideText(choice)));
    }
    side->setCurrentIndex(static_cast<int>(measure.side));
    auto* distance = new QLineEdit(DistanceText(measure.distance));
    auto* unit = new QComboBox;
    for (const nb::Unit choice : kUnits) {
        unit->addItem(Q(nb::UnitText(choice)));
    }
    unit->setCurrentIndex(static_cast<int>(measure.unit));
    auto* chrono = new QPushButton(Q(nb::texts::kChrono));
    chrono->setToolTip(Q(nb::texts::kChronoTip));
    // Names the satellite and the night, so that a screen reader can tell apart controls that look
    // alike from row to row.
    const QString where = QStringLiteral(" %1, %2 %3")
                              .arg(satellite_->currentText(), Q(nb::texts::kNight))
                              .arg(Q(nb::NightNumberText(n)));
    side->setAccessibleName(Q(nb::texts::kColumns[kSide]) + where);
    distance->setAccessibleName(Q(nb::texts::kColumns[kDistance]) + where);
    unit->setAccessibleName(Q(nb::texts::kColumns[kUnit]) + where);
    chrono->setAccessibleName(Q(nb::texts::kChronoTip) + where);
    for (QWidget* control : {static_cast<QWidget*>(side), static_cast<QWidget*>(distance),
                             static_cast<QWidget*>(unit), static_cast<QWidget*>(chrono)}) {
        control->setEnabled(observed);
    }
    // The table owns these widgets from here on and deletes them with their row, which also ends
    // their connections.
    table_->setCellWidget(row, kSide, side);
    table_->setCellWidget(row, kDistance, distance);
    table_->setCellWidget(row, kUnit, unit);
    table_->setCellWidget(row, kChrono, chrono);
    // The empty cell must exist before ShowX, which uses the table's item without checking for
    // null.
    item(kX, QString());
    ShowX(row);

    // activated fires only for the user's own choice, so setting an index from code, as the
    // chronometer's handler does for the unit, does not come back here.
    connect(side, &QComboBox::activated, this, [this, n, s, row](int index) {
        notebook_.SetSide(n, s, kSides[static_cast<std::size_t>(index)]);
        ShowX(row);
        Changed();
    });
    connect(unit, &QComboBox::activated, this, [this, n, s, row](int index) {
        notebook_.SetUnit(n, s, kUnits[static_cast<std::size_t>(index)]);
        ShowX(row);
        Changed();
    });
    // textEdited ignores setText, so a distance written by the chronometer's handler is not parsed
    // again.
    connect(distance, &QLineEdit::textEdited, this,
            [this, n, s, row, distance](const QString& text) {
                const bool read = notebook_.SetDistance(n, s, text.toStdString());
                // Text that cannot be read turns the field pink, and neither the x cell nor the
                // file is touched; the next readable text clears the colour.
                distance->setStyleSheet(read ? QString() : QStringLiteral("background: #fdd"));
                if (read) {
                    ShowX(row);
                    Changed();
                }
            });
    connect(chrono, &QPushButton::clicked, this, [this, n, s, row, distance, unit] {
        // When nothing is taken, the row stays as it is. Otherwise the editors are reloaded from
        // the stored measure, since both distance and unit may differ from what they show.
        if (notebook_.TakeChrono(n, s, machine_)) {
            const nb::Measure& m = notebook_.nights()[n].measures[s];
            distance->setText(DistanceText(m.distance));
            // The new text replaces whatever was typed, so the mark of an unreadable entry goes
            // too.
            distance->setStyleSheet(QString());
            unit->setCurrentIndex(static_cast<int>(m.unit));
            ShowX(row);
            Changed();
        }
    });
}

// Must follow each change of side, distance or unit, as the cell is derived from the measure. When
// no signed value can be given, the cell is blank.
void NotebookWindow::ShowX(int row) {
    const std::optional<double> x =
        nb::SignedRadii(notebook_.nights()[static_cast<std::size_t>(row)].measures[Shown()]);
    table_->item(row, kX)->setText(x ? Q(nb::DecimalComma(*x, 3)) : QString());
}

void NotebookWindow::Export() {
    // Suggests the stored file's own name, but in the home folder, so that the exported copy stays
    // apart from the one the program keeps.
    const QString path =
        files_->SavePath(this, QDir::home().filePath(Q(nb::StoredFileName(notebook_.key()))));
    if (path.isEmpty()) {
        return;
    }
    const std::string failure = nb::SaveAtomically(path.toStdString(), nb::ToCsv(notebook_));
    // The status line shows where the file went, or the reason it could not be written.
    status_->setText(failure.empty() ? path : Q(failure));
}

void NotebookWindow::Import() {
    const QString path = files_->OpenPath(this);
    if (path.isEmpty()) {
        return;
    }
    const std::optional<std::string> content = nb::ReadWholeFile(path.toStdString());
    // A file that cannot be read is turned into a refused import, so that it and a refused CSV
    // share the one path below.
    nb::ImportResult result =
        content
            ? nb::FromCsv(*content, notebook_.key())
            : nb::ImportResult{std::nullopt,
                               "Le fichier ne peut pas être lu ; le relevé en cours est gardé."};
    // Checked before the question, so that the user is never asked to give up a notebook for a
    // file that cannot replace it.
    if (!result.notebook) {
        status_->setText(Q(result.refusal));
        files_->Tell(this, Q(result.refusal));
        return;
    }
    // An empty notebook is replaced without asking. Until this point the current one is untouched,
    // so saying no loses nothing.
    if (!notebook_.nights().empty() && !files_->Confirm(this, Q(nb::texts::kReplaceQuestion))) {
        return;
    }
    notebook_ = std::move(*result.notebook);
    status_->setText(path);
    // The rows are made again from the new nights first; Changed then writes the imported notebook
    // over the stored one.
    Rebuild();
    Changed();
}

// ---- The plot ---------------------------------------------------------------

NotebookPlot::NotebookPlot(Maker maker, QWidget* parent)
    : QWidget(parent), maker_(std::move(maker)) {
    // paintEvent covers the whole widget in white itself, so Qt need not fill the background
    // first.
    setAutoFillBackground(false);
}

nb::Plot NotebookPlot::Current() const {
    // Made afresh at each call from the present size, so a resized window gets a plot computed for
    // it, not a stretched one.
    return maker_(width(), height());
}

// Paints from back to front: zero line, frame, ticks and names, then the curve, and the measures
// last so that the curve never hides them.
void NotebookPlot::paintEvent(QPaintEvent*) {
    const nb::Plot plot = Current();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(QPointF(plot.left, plot.top), QPointF(plot.right, plot.bottom));
    painter.setPen(QPen(Qt::lightGray, 1, Qt::DashLine));
    painter.drawLine(QPointF(plot.left, plot.zero_y), QPointF(plot.right, plot.zero_y));
    painter.setPen(Qt::black);
    painter.drawRect(frame);
    const QFontMetricsF metrics(font());
    for (const nb::PlotTick& tick : plot.t_ticks) {
        painter.drawLine(QPointF(tick.at, plot.bottom), QPointF(tick.at, plot.bottom + 4));
        const QString label = Q(tick.label);
        // Centres the label under its tick: 12 pixels wide at 100, it starts at 94. drawText takes
        // the baseline, so the ascent is added to keep the text below the tick.
        painter.drawText(QPointF(tick.at - metrics.horizontalAdvance(label) / 2,
                                 plot.bottom + 4 + metrics.ascent()),
                         label);
    }
    for (const nb::PlotTick& tick : plot.x_ticks) {
        painter.drawLine(QPointF(plot.left - 4, tick.at), QPointF(plot.left, tick.at));
        const QString label = Q(tick.label);
        // Aligns the labels on their right edge, 6 pixels from the frame: with the frame at 50 and
        // a label 20 wide, it runs from 24 to 44. Half the ascent brings its middle near the tick.
        painter.drawText(QPointF(plot.left - 6 - metrics.horizontalAdvance(label),
                                 tick.at + metrics.ascent() / 2 - 1),
                         label);
    }
    painter.drawText(QPointF(plot.right - metrics.horizontalAdvance(Q(nb::texts::kPlotAxisT)),
                             plot.top + metrics.ascent() + 2),
                     Q(nb::texts::kPlotAxisT));
    painter.drawText(QPointF(plot.left + 4, plot.top + metrics.ascent() + 2),
                     Q(nb::texts::kPlotAxisX));
    // front() needs at least one point, so an empty sinusoid is skipped altogether.
    if (!plot.sinusoid.empty()) {
        QPainterPath line(QPointF(plot.sinusoid.front().x, plot.sinusoid.front().y));
        for (const nb::PlotPoint& p : plot.sinusoid) {
            line.lineTo(p.x, p.y);
        }
        // A large amplitude can carry the curve outside the frame, over the labels. The clip is
        // lifted afterwards so that a measure on the border keeps its whole dot.
        painter.setClipRect(frame);
        painter.setPen(QPen(QColor(200, 30, 30), 1.5));
        painter.drawPath(line);
        painter.setClipping(false);
    }
    // Set only now: with a brush during drawPath, the curve would be filled as an area. Without a
    // pen the dots lose the curve's red outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 60, 160));
    for (const nb::PlotPoint& p : plot.points) {
        // The two 3s are radii, so each dot is 6 pixels across.
        painter.drawEllipse(QPointF(p.x, p.y), 3, 3);
    }
}

// ---- On the simulator's menu --------------------------------------------------

NotebookWindow* InstallNotebook(TForm1& form) {
    // Static because the window keeps a pointer to it for later exports and imports, well after
    // this function has returned.
    static QtNotebookFiles files;
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .filePath(QStringLiteral("releves"));
    // Created hidden, as a child of the form, which deletes it. It follows the nights from now on,
    // whether or not the user opens it.
    auto* window = new NotebookWindow(form.machine(), nb::KeyOfNewMachine(form.machine()), folder,
                                      files, &form);
    QAction* command = form.menuBar()->addAction(Q(nb::texts::kTitle));
    command->setObjectName(QStringLiteral("ReleveDesMesures"));
    QObject::connect(command, &QAction::triggered, window, &NotebookWindow::Open);
    // After the window's own handlers: the machine has moved on already.
    QObject::connect(form.Timer2, &QTimer::timeout, window, &NotebookWindow::Follow);
    // Qt calls a signal's slots in the order they were connected, so this relies on the form
    // calling ConnectInputs before InstallNotebook. The other way round, Follow would read the
    // machine before the tick had been handled.
    QObject::connect(form.Timer3, &QTimer::timeout, window, &NotebookWindow::Follow);
    QObject::connect(form.controls().Button9, &QPushButton::clicked, window,
                     &NotebookWindow::Follow);
    return window;
}

}  // namespace simulator
