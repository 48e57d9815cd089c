/*
 * Decides for each rename in a list whether it is ready, unchanged or in conflict, without moving
 * anything. A first pass builds the destinations with their comparison keys and counts the keys; a
 * second gives the statuses in the order of the list, asking the existence test last. Keys ignore
 * letter case and the form of accents and serve only for comparing, while the test gets the real
 * path.
 */
#include "renameplanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

namespace RenamePlanner {

namespace {

// Canonically equivalent texts (precomposed or decomposed accents) compare equal in this form.
QString canonical(const QString& text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString lastComponent(const QString& path)
{
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString destination(const QString& location, const QString& newName)
{
    const qsizetype slash = location.lastIndexOf(u'/');
    return location.first(slash + 1) + newName;
}

QString destinationKey(const QString& path)
{
    // Lower-casing can undo the canonical form, hence the second pass: J with U+030C has no
    // precomposed capital, but its lower case j with U+030C composes to U+01F0.
    return canonical(canonical(QDir::cleanPath(path)).toLower());
}

QList<RenameStatus> plan(const QList<Rename>& renames, const ExistenceTest& exists)
{
    QList<QString> destinations;
    QList<QString> keys;
    QHash<QString, int> wanted;
    destinations.reserve(renames.size());
    keys.reserve(renames.size());
    for (const Rename& rename : renames) {
        destinations.append(destination(rename.location, rename.newName));
        keys.append(destinationKey(destinations.last()));
        ++wanted[keys.last()];
    }

    QList<RenameStatus> statuses;
    statuses.reserve(renames.size());
    for (qsizetype i = 0; i < renames.size(); ++i) {
        const Rename& rename = renames[i];
        // Tested first, so a file that keeps its name is unchanged even when another rename wants
        // that name.
        if (canonical(rename.newName) == canonical(lastComponent(rename.location))) {
            statuses.append(RenameStatus::unchanged());
        } else if (wanted.value(keys[i]) > 1) {
            statuses.append(RenameStatus::conflict(
                QCoreApplication::translate("RenamePlanner", "Un altro file dell'elenco prenderebbe lo stesso nome")));
        } else if (keys[i] != destinationKey(rename.location) && exists(destinations[i])) {
            // A change of letter case alone finds the file itself at the destination: no conflict.
            statuses.append(RenameStatus::conflict(
                QCoreApplication::translate("RenamePlanner", "Nella cartella c'è già un file con questo nome")));
        } else {
            statuses.append(RenameStatus::ready());
        }
    }
    return statuses;
}

} // namespace RenamePlanner
