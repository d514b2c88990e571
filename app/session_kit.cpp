// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session_kit.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>
#include <string_view>
#include <utility>

#include "tools/jupiter-ephem/local_clock.h"
#include "tools/jupiter-ephem/run.h"

namespace simulator {
namespace {

// One kind of file of a group's kit: the end of its name and the
// jupiter-ephem arguments that make it, after the run's own.
struct KitKind {
    const char* name_end;
    // Appended to the arguments shared by the whole group. An empty list adds nothing, which
    // leaves jupiter-ephem's default output, the table.
    QStringList format;
};

// The order here is the order of the files within each group, and so the order in which they are
// saved.
const KitKind kKitKinds[] = {
    {"tableau.txt", {}},
    {"tableau.csv", {"--format", "csv", "--decimal-comma"}},
    {"graphique.svg", {"--format", "svg"}},
    {"fiche.svg", {"--format", "fiche"}},
    {"corrige.svg", {"--format", "solution"}},
};

}  // namespace

// Only describes the files; nothing is run or written until SaveSessionKit(). The list goes group
// by group, five files each, and is empty when `groups` is below 1. From seed 7, group 3 gets seed
// 9 in all five of its files, so they describe the same nights.
std::vector<KitFile> SessionKit(const QString& from, int nights, std::uint32_t first_seed,
                                int groups) {
    std::vector<KitFile> kit;
    for (int group = 1; group <= groups; ++group) {
        // Unsigned addition wraps to 0 past the last seed without any error, so callers check
        // KitSeedsProblem() first.
        const std::uint32_t seed = first_seed + static_cast<std::uint32_t>(group - 1);
        const QStringList run = {QStringLiteral("--from"),  from,
                                 QStringLiteral("--count"), QString::number(nights),
                                 QStringLiteral("--step"),  QStringLiteral("1d"),
                                 QStringLiteral("--seed"),  QString::number(seed)};
        for (const KitKind& kind : kKitKinds) {
            kit.push_back(
                {QStringLiteral("groupe-%1-%2").arg(group).arg(kind.name_end), run + kind.format});
        }
    }
    return kit;
}

QString KitSeedsProblem(std::uint32_t first_seed, int groups) {
    constexpr std::uint32_t kLastSeed = std::numeric_limits<std::uint32_t>::max();
    // The sum is made in 64 bits, since in 32 it would wrap and pass the test. From 4294967290, 6
    // groups end exactly on 4294967295 and are accepted; 7 would need 4294967296 and are refused.
    // Testing `groups` first keeps a negative count from being converted to a huge unsigned one.
    if (groups < 1 ||
        static_cast<std::uint64_t>(first_seed) + static_cast<std::uint64_t>(groups) - 1 >
            kLastSeed) {
        return QStringLiteral(
                   "%1\u00a0groupes à partir de la graine %2 dépassent la dernière graine, "
                   "%3\u202f: choisir une graine plus petite ou moins de groupes.")
            .arg(groups)
            .arg(first_seed)
            .arg(kLastSeed);
    }
    return QString();
}

std::string EphemOutput(const QStringList& arguments, QString& error) {
    std::vector<std::string> texts;
    for (const QString& argument : arguments) {
        texts.push_back(argument.toStdString());
    }
    // The views point into `texts`, so they are made only once that vector is full: growing it
    // could move the strings and leave the views dangling. Both must outlive the run.
    const std::vector<std::string_view> views(texts.begin(), texts.end());
    ephem::RunResult run = ephem::Run(views, ephem::ReadLocalClock());
    if (run.status != ephem::kExitSuccess) {
        error = QString::fromStdString(run.err).trimmed();
        return {};
    }
    // Clears any message left by an earlier call, since SaveSessionKit() tells success from
    // failure by `error` alone.
    error.clear();
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // output would be copied.
    return std::move(run.out);
}

// Stops at the first file that fails. Files already committed stay in the folder.
KitOutcome SaveSessionKit(const QString& folder, const std::vector<KitFile>& kit) {
    const QFileInfo place(folder);
    if (folder.isEmpty() || !place.isDir()) {
        return {false, QStringLiteral("Le dossier «\u00a0%1\u00a0» n'existe pas\u202f: rien n'a "
                                      "été enregistré.")
                           .arg(QDir::toNativeSeparators(folder))};
    }
    const QDir directory(place.absoluteFilePath());
    int saved = 0;
    for (const KitFile& file : kit) {
        QString error;
        // The content is made before the file is opened, so a refused run leaves nothing of that
        // file on the disk.
        const std::string content = EphemOutput(file.arguments, error);
        if (!error.isEmpty()) {
            return {false, QStringLiteral("%1\u00a0: jupiter-ephem refuse ces choix (%2).")
                               .arg(file.name, error)};
        }
        // Until commit() the bytes go to a temporary file, which is dropped if `out` is destroyed
        // uncommitted; an earlier file of the same name therefore survives a failed write. Without
        // text mode the bytes are written unchanged.
        QSaveFile out(directory.filePath(file.name));
        // The order matters: commit() is reached only after a successful open and a write of the
        // full length, so a short write never replaces a file.
        const bool written = out.open(QIODevice::WriteOnly) &&
                             out.write(content.data(), static_cast<qint64>(content.size())) ==
                                 static_cast<qint64>(content.size()) &&
                             out.commit();
        if (!written) {
            const QString done =
                saved == 0
                    ? QStringLiteral("rien n'a été enregistré")
                    : QStringLiteral("%1\u00a0fichiers seulement ont été enregistrés").arg(saved);
            // All four values go into one arg() call, which fills the places in a single pass; a
            // folder name containing "%3" is then left as it is.
            return {false, QStringLiteral("Impossible d'écrire «\u00a0%1\u00a0» dans le dossier "
                                          "«\u00a0%2\u00a0» (%3)\u202f: %4. Choisir un dossier "
                                          "où l'on peut écrire.")
                               .arg(file.name, QDir::toNativeSeparators(directory.path()),
                                    out.errorString(), done)};
        }
        ++saved;
    }
    return {true, QStringLiteral("%1\u00a0fichiers enregistrés dans «\u00a0%2\u00a0».")
                      .arg(saved)
                      .arg(QDir::toNativeSeparators(directory.path()))};
}

}  // namespace simulator
