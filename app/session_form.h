// SPDX-License-Identifier: GPL-3.0-or-later
// "Préparer une séance…": the small form that the desktop entry's action
// opens (jupiter --prepare), for a teacher who starts the simulator from the
// menu: the start night and time, the group's seed, a start in "1 jour /
// pas", a zoom or full screen.
// It gives the simulator's command line for them, which the program then
// starts, so that the form and the command line are one mechanism.
#pragma once

#include <QDialog>
#include <QStringList>

#include "app/command_line.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;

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

  private:
    void Check();

    QCheckBox* chosen_instant_;
    QDateTimeEdit* instant_;
    QLineEdit* seed_;
    QCheckBox* day_steps_;
    QComboBox* display_;
    QLabel* problem_;
    QPushButton* start_button_;
};

}  // namespace simulator
