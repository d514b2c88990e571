// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's kit of a session, for a desktop without a terminal: for each
// group of pupils (its own weather seed, the same start instant), the files
// that jupiter-ephem gives at the command line, made by jupiter-ephem's own
// code and saved into a folder the teacher chose.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

namespace simulator {

// One file of the kit: its French name and jupiter-ephem's arguments for it.
struct KitFile {
    QString name;
    QStringList arguments;  // after the program's name
};

// Groups a kit can hold, as on the teacher's page.
inline constexpr int kLargestKitGroups = 40;

// The kit of `groups` groups, numbered from 1, group k taking the weather
// seed `first_seed` + k - 1, each with `nights` one-day steps from `from`
// ("AAAA-MM-JJ HH:MM", the simulator's --date): per group the table, the
// CSV with a decimal comma, the month's chart, the pupils' sheet and the
// solution ("groupe-1-tableau.txt", "groupe-1-tableau.csv",
// "groupe-1-graphique.svg", "groupe-1-fiche.svg", "groupe-1-corrige.svg").
std::vector<KitFile> SessionKit(const QString& from, int nights, std::uint32_t first_seed,
                                int groups);

// Why `groups` groups cannot start at `first_seed` (the last seed would be
// beyond 4294967295), in French; empty when they can.
QString KitSeedsProblem(std::uint32_t first_seed, int groups);

// What jupiter-ephem writes on its standard output for `arguments`, from the
// program's own run; on a refusal or a failure, its French message in
// `error` and nothing returned.
std::string EphemOutput(const QStringList& arguments, QString& error);

// Writes every file of `kit` into `folder`, each written beside its place and
// then renamed, so that a file of the kit is either whole or absent. Returns
// what happened, in French: how many files were saved where, or why the
// folder or a file was refused.
struct KitOutcome {
    bool saved = false;
    QString message;
};
KitOutcome SaveSessionKit(const QString& folder, const std::vector<KitFile>& kit);

}  // namespace simulator
