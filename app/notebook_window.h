// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Relevé des mesures": the pupils' notebook (core/notebook.h)
// beside the simulator. It follows the machine (a row for each night of
// day steps, as the machine dates it), shows one satellite's cells at a
// time with the help's conversions beside them, puts the chronometer's last
// reading into a cell, plots the typed x(t) under the pupil's own sinusoid,
// keeps the notebook in the user's data folder and exports or imports it as
// CSV. Every rule is the notebook's; this window draws and forwards.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>

#include "core/notebook.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace simulator {

class Simulator;
class TForm1;

// The file dialogs and the boxes of the notebook, for tests to stand in for.
class NotebookFiles {
  public:
    virtual ~NotebookFiles() = default;
    // A path chosen by the user, or empty when they cancelled.
    virtual QString SavePath(QWidget* parent, const QString& suggested) = 0;
    virtual QString OpenPath(QWidget* parent) = 0;
    virtual bool Confirm(QWidget* parent, const QString& question) = 0;
    virtual void Tell(QWidget* parent, const QString& text) = 0;
};

class QtNotebookFiles final : public NotebookFiles {
  public:
    QString SavePath(QWidget* parent, const QString& suggested) override;
    QString OpenPath(QWidget* parent) override;
    bool Confirm(QWidget* parent, const QString& question) override;
    void Tell(QWidget* parent, const QString& text) override;
};

class NotebookPlot;

class NotebookWindow final : public QDialog {
    Q_OBJECT

  public:
    // The notebook of `key`, kept in `folder` (read at once when there is
    // one; written from the first opening on, so that a simulator whose
    // notebook is never opened writes nothing).
    NotebookWindow(Simulator& machine, const notebook::GroupKey& key, const QString& folder,
                   NotebookFiles& files, QWidget* parent = nullptr);

    const notebook::Notebook& notebook() const { return notebook_; }
    QString StoredPath() const { return stored_path_; }

    // After the machine's inputs: a new night gets its row.
    void Follow();
    // The menu command: shows the window, which from now on is kept.
    void Open();

    // Where the file dialogs and the boxes come from (tests give their own).
    void UseFiles(NotebookFiles& files) { files_ = &files; }

    // The controls, for tests.
    QComboBox* satellite() const { return satellite_; }
    QTableWidget* table() const { return table_; }
    QPushButton* recordNow() const { return record_now_; }
    QDoubleSpinBox* sinusoidField(int i) const {
        return sinusoid_fields_[static_cast<std::size_t>(i)];
    }
    NotebookPlot* plot() const { return plot_; }
    QLabel* status() const { return status_; }

  public slots:
    void RecordNow();
    void Export();
    void Import();

  private:
    // The table's columns.
    enum Column { kNight, kDate, kClock, kSky, kSide, kDistance, kUnit, kChrono, kX, kColumnCount };

    std::size_t Shown() const;
    void Rebuild();
    void FillRow(int row);
    void ShowX(int row);
    void Changed();
    void Save();
    void LoadStored();
    notebook::Sinusoid& ShownSinusoid();

    Simulator& machine_;
    NotebookFiles* files_;
    notebook::Notebook notebook_;
    QString stored_path_;
    bool kept_ = false;  // written on every change from the first opening on
    std::array<notebook::Sinusoid, kSatelliteCount> sinusoids_{};

    QComboBox* satellite_ = nullptr;
    QTableWidget* table_ = nullptr;
    QPushButton* record_now_ = nullptr;
    std::array<QDoubleSpinBox*, 4> sinusoid_fields_{};
    NotebookPlot* plot_ = nullptr;
    QLabel* status_ = nullptr;
};

// The core's plot, drawn.
class NotebookPlot final : public QWidget {
    Q_OBJECT

  public:
    using Maker = std::function<notebook::Plot(double width, double height)>;
    NotebookPlot(Maker maker, QWidget* parent = nullptr);
    // The plot at the widget's present size.
    notebook::Plot Current() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Maker maker_;
};

// The menu command "Relevé des mesures" on the window's menu bar and the
// notebook behind it, which follows the machine from now on. The folder is
// the user's data folder.
NotebookWindow* InstallNotebook(TForm1& form);

}  // namespace simulator
