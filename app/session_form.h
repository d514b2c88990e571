// SPDX-License-Identifier: GPL-3.0-or-later
// "Préparer une séance…": the small form that the desktop entry's action
// opens (jupiter --prepare), for a teacher who starts the simulator from the
// menu: the start night and time, the group's seed, a start in "1 jour /
// pas", a zoom or full screen.
// It gives the simulator's command line for them, which the program then
// starts, so that the form and the command line are one mechanism. It also
// saves the teacher's kit of the session (each group's answer key, chart,
// sheet and solution) into a folder the teacher picks.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "app/command_line.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace simulator {

class SessionForm final : public QDialog {
  public:
    // Filled from `start` (the other options given with --prepare); the
    // start instant proposed otherwise is today at 21:00.
    explicit SessionForm(const StartDecision& start, const QDateTime& now,
                         QWidget* parent = nullptr);

    // The simulator's options for the form's choices, as one would type them
    // after "jupiter".
    QStringList Options() const;

    QCheckBox* ChosenInstant() const { return chosen_instant_; }
    QDateTimeEdit* Instant() const { return instant_; }
    QLineEdit* Seed() const { return seed_; }
    QCheckBox* DaySteps() const { return day_steps_; }
    QComboBox* Display() const { return display_; }
    QPushButton* StartButton() const { return start_button_; }
    // Why the choices cannot start the simulator; empty when they can.
    QString Problem() const;

    // The kit: how many groups (seeds from the form's seed on) and nights,
    // the button that saves it, and what the last save said.
    QSpinBox* Groups() const { return groups_; }
    QSpinBox* Nights() const { return nights_; }
    QPushButton* KitButton() const { return kit_button_; }
    QLabel* KitOutcomeText() const { return kit_outcome_; }
    // The folder the kit goes to: a folder dialog, or a stand-in in the
    // tests. An empty answer is a cancelled choice.
    using FolderChooser = std::function<QString(QWidget* parent)>;
    void SetFolderChooser(FolderChooser choose) { choose_folder_ = std::move(choose); }
    // Why the choices cannot give a kit; empty when they can.
    QString KitProblem() const;

  private:
    // The start the command line reads from the form's options.
    StartDecision ChosenStart() const;
    void Check();
    void SaveKit();

    QCheckBox* chosen_instant_;
    QDateTimeEdit* instant_;
    QLineEdit* seed_;
    QCheckBox* day_steps_;
    QComboBox* display_;
    QLabel* problem_;
    QPushButton* start_button_;
    QSpinBox* groups_;
    QSpinBox* nights_;
    QPushButton* kit_button_;
    QLabel* kit_outcome_;
    FolderChooser choose_folder_;
};

}  // namespace simulator
