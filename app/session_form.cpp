// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/session_kit.h"
#include "app/texts.h"
#include "core/window_options.h"
#include "core/zoom.h"

namespace simulator {
namespace {

// Builds the session dialog, turns its choices into command-line options and saves the teacher's
// kit. Options() is the one translation of the widgets into text: ChosenStart() feeds it back
// through the command line's own reader, and Problem() and KitProblem() judge the result, so the
// form holds no parsing rules of its own. Check() refreshes the messages and buttons from those
// two, at the end of construction and when the seed, the group count or the instant's tick
// changes. SaveKit() tests KitProblem() again, asks for a folder, then makes the files from the
// same instant and seed.
const QString kInstantFormat = QStringLiteral("yyyy-MM-dd HH:mm");
constexpr int kEveningHour = 21;
// A month of nights by default, up to a year, as on the teacher's page.
constexpr int kDefaultKitNights = 33;
constexpr int kLargestKitNights = 366;

// The default for choose_folder_. Cancelling the dialog gives an empty string, which SaveKit()
// takes as a cancelled choice.
QString ChooseFolderInADialog(QWidget* parent) {
    return QFileDialog::getExistingDirectory(
        parent, QStringLiteral("Dossier où enregistrer les corrigés et les fiches"));
}

// The display choices in the list's order: zoom 1 to kLargestZoom, then
// full screen.
int FullScreenIndex() {
    // Zoom z sits at index z - 1, so the last zoom is at kLargestZoom - 1 and full screen comes
    // right after it. This holds only while kDefaultZoom is 1, and the constructor must add the
    // items in that order.
    return kLargestZoom;
}

// The option's name as the command line's table has it ("--date").
QString Option(WindowOptionId id) {
    for (const OptionRow& row : kWindowOptions) {
        if (row.id == id) {
            // The name is taken by pointer and length, so it needs no terminating null.
            return QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size()));
        }
    }
    // Reached only if the table has no row for the id; the option list would then hold an empty
    // word.
    return QString();
}

}  // namespace

// Creates the widgets with their starting values first and connects them to Check() afterwards,
// because Check() reads the kit's widgets too and must not run before they exist. Widgets made
// without a parent get one when their layout is installed in the dialog, which then owns them.
SessionForm::SessionForm(const StartDecision& start, const QDateTime& now, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Préparer une séance"));
    auto* form = new QFormLayout;

    chosen_instant_ =
        new QCheckBox(QStringLiteral("partir de cet instant (temps universel)\u00a0:"));
    instant_ = new QDateTimeEdit;
    instant_->setDisplayFormat(kInstantFormat);
    // In UTC the typed hour is kept as it stands; in local time an hour skipped by a
    // daylight-saving change could not be entered.
    instant_->setTimeSpec(Qt::UTC);
    instant_->setCalendarPopup(true);
    // The first day of the Gregorian calendar. The range is set before the value, since the editor
    // forces a value into the range it has at that moment.
    instant_->setMinimumDate(QDate(1582, 10, 15));
    instant_->setMaximumDate(QDate(9999, 12, 31));
    const SessionStart& session = start.session;
    // Without a chosen instant, the local date of `now` is joined to 21:00 and labelled UTC
    // without conversion: opened on 14 March, the form proposes 14 March 21:00 in any time zone.
    instant_->setDateTime(session.instant_chosen
                              ? WallClockOf(session.instant)
                              : QDateTime(now.date(), QTime(kEveningHour, 0), Qt::UTC));
    chosen_instant_->setChecked(session.instant_chosen);
    // The tick was set before the connection below exists, so the editor's first state has to be
    // set by hand.
    instant_->setEnabled(chosen_instant_->isChecked());
    connect(chosen_instant_, &QCheckBox::toggled, instant_, &QWidget::setEnabled);
    form->addRow(chosen_instant_, instant_);
    form->addRow(new QLabel(
        QStringLiteral("Sans instant choisi, le simulateur suit l'horloge de l'ordinateur.")));

    seed_ = new QLineEdit(QString::number(session.weather_seed));
    seed_->setToolTip(QStringLiteral(
        "Une graine par groupe d'élèves\u00a0: chacun a ses nuits de mauvais temps, et "
        "jupiter-ephem --seed N --step 1d en donne le corrigé."));
    form->addRow(QStringLiteral("Graine de la météo (0 à 4294967295)\u00a0:"), seed_);

    // On unless told otherwise: a group's computer starts in day steps, so
    // that its nights are those of the answer key for the same instant and
    // seed.
    day_steps_ = new QCheckBox(
        QStringLiteral("Commencer en «\u00a01 jour / pas\u00a0» à l'instant de départ"));
    day_steps_->setChecked(true);
    form->addRow(day_steps_);

    display_ = new QComboBox;
    display_->addItem(QStringLiteral("fenêtre à sa taille"));
    for (int zoom = kDefaultZoom + 1; zoom <= kLargestZoom; ++zoom) {
        display_->addItem(QStringLiteral("fenêtre agrandie %1\u00a0fois").arg(zoom));
    }
    display_->addItem(QStringLiteral("plein écran (vidéoprojecteur)"));
    // Full screen wins over a zoom given with it. Otherwise the index is the distance from the
    // default zoom: with a default of 1, zoom 3 selects index 2.
    display_->setCurrentIndex(start.front_end.full_screen ? FullScreenIndex()
                                                          : start.front_end.zoom - kDefaultZoom);
    form->addRow(QStringLiteral("Affichage\u00a0:"), display_);

    problem_ = new QLabel;
    problem_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox;
    start_button_ = buttons->addButton(QStringLiteral("Démarrer"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(seed_, &QLineEdit::textChanged, this, &SessionForm::Check);

    auto* kit = new QGroupBox(QStringLiteral("Pour le professeur\u00a0: corrigés et fiches"));
    auto* kit_form = new QFormLayout(kit);
    auto* kit_what = new QLabel(QStringLiteral(
        "Pour chaque groupe, à partir de la graine ci-dessus et du même instant\u00a0: le "
        "tableau, le fichier CSV, le graphique, la fiche des élèves et le corrigé."));
    kit_what->setWordWrap(true);
    kit_form->addRow(kit_what);
    groups_ = new QSpinBox;
    groups_->setRange(1, kLargestKitGroups);
    kit_form->addRow(QStringLiteral("Nombre de groupes\u00a0:"), groups_);
    nights_ = new QSpinBox;
    nights_->setRange(1, kLargestKitNights);
    nights_->setValue(kDefaultKitNights);
    kit_form->addRow(QStringLiteral("Nombre de nuits\u00a0:"), nights_);
    kit_button_ = new QPushButton(QStringLiteral("Enregistrer le dossier de la séance…"));
    kit_form->addRow(kit_button_);
    kit_outcome_ = new QLabel;
    kit_outcome_->setWordWrap(true);
    kit_outcome_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kit_form->addRow(kit_outcome_);
    choose_folder_ = ChooseFolderInADialog;
    connect(kit_button_, &QPushButton::clicked, this, &SessionForm::SaveKit);
    // Connected after setRange(), which moves the spin box from 0 to 1 and would otherwise call
    // Check() too early. The number of nights has no such connection, as no rule in KitProblem()
    // depends on it.
    connect(groups_, &QSpinBox::valueChanged, this, &SessionForm::Check);
    connect(chosen_instant_, &QCheckBox::toggled, this, &SessionForm::Check);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem_);
    layout->addWidget(kit);
    layout->addWidget(buttons);
    // Brings the messages and both buttons in line with the starting values, which were set before
    // any signal could do it.
    Check();
}

// Each value is a list element of its own, so the space inside the date needs no quoting. An
// unticked instant leaves the date out, while the seed is passed as typed, even when invalid, for
// the command line's reader to judge. Seed 7, day steps and display index 2 give the seed option,
// "7", the day-steps option, the zoom option and "3".
QStringList SessionForm::Options() const {
    QStringList options;
    if (chosen_instant_->isChecked()) {
        options << Option(kWindowOptionDate) << instant_->dateTime().toString(kInstantFormat);
    }
    options << Option(kWindowOptionSeed) << seed_->text().trimmed();
    if (day_steps_->isChecked()) {
        options << Option(kWindowOptionDaySteps);
    }
    if (display_->currentIndex() == FullScreenIndex()) {
        options << Option(kWindowOptionFullScreen);
    } else {
        options << Option(kWindowOptionZoom) << QString::number(display_->currentIndex() + 1);
    }
    return options;
}

// Puts a program name in front so that the list has the shape of a whole command line. Nothing is
// cached: each call reads the widgets and the current time again.
StartDecision SessionForm::ChosenStart() const {
    return ReadWindowStart(QStringList{QStringLiteral("jupiter")} + Options(),
                           QDateTime::currentDateTime());
}

// The command line's own reading decides, with its own French message.
QString SessionForm::Problem() const {
    const StartDecision start = ChosenStart();
    return start.action == StartDecision::Action::kRefuse ? QString::fromStdString(start.text)
                                                          : QString();
}

// A kit matches the group's simulator only from the same instant, and its
// seeds are the form's seed and those after it.
QString SessionForm::KitProblem() const {
    if (const QString problem = Problem(); !problem.isEmpty()) {
        return problem;
    }
    if (!chosen_instant_->isChecked()) {
        return QStringLiteral(
            "Pour les corrigés, choisir l'instant de départ\u00a0: ils partent du même instant "
            "que le simulateur des groupes.");
    }
    // The seed is meaningful here only because Problem() was empty above, so its text has been
    // accepted.
    return KitSeedsProblem(ChosenStart().session.weather_seed, groups_->value());
}

void SessionForm::Check() {
    const QString problem = Problem();
    problem_->setText(problem);
    // Hidden when empty, so that the label takes no room in the layout.
    problem_->setVisible(!problem.isEmpty());
    start_button_->setEnabled(problem.isEmpty());
    // KitProblem() starts with Problem(), so whatever blocks the start button blocks the kit as
    // well; the reason appears only as the button's tooltip.
    const QString kit_problem = KitProblem();
    kit_button_->setEnabled(kit_problem.isEmpty());
    kit_button_->setToolTip(kit_problem);
}

// Runs entirely inside the click, so the window does not respond until the last file is written:
// 40 groups make 200 files.
void SessionForm::SaveKit() {
    if (const QString problem = KitProblem(); !problem.isEmpty()) {
        kit_outcome_->setText(problem);
        return;
    }
    const QString folder = choose_folder_(this);
    if (folder.isEmpty()) {
        // A cancelled choice leaves the previous save's outcome on display.
        return;
    }
    // The instant is written with the same format as in Options(), to the minute, so the kit and
    // the simulator start from identical text.
    const std::vector<KitFile> kit =
        SessionKit(instant_->dateTime().toString(kInstantFormat), nights_->value(),
                   ChosenStart().session.weather_seed, groups_->value());
    kit_outcome_->setText(SaveSessionKit(folder, kit).message);
}

}  // namespace simulator
