#include "rename/renameplanner.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <algorithm>
#include <unicode/unorm2.h>

namespace RenamePlanner {

namespace {

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether the text is already in the composed normal form: most names are, and checking is much
// cheaper than normalising.
bool isComposed(const QString& text)
{
    if (isAscii(text))
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* composed = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status))
        return false;
    const UBool normal = unorm2_isNormalized(
        composed, reinterpret_cast<const UChar*>(text.utf16()), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) && normal;
}

// Canonically equivalent texts (precomposed or decomposed accents) compare equal in this form.
QString canonical(const QString& text)
{
    return isComposed(text) ? text : text.normalized(QString::NormalizationForm_C);
}

// Canonical equivalence, without normalising texts that are normal already.
bool canonicallyEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (isComposed(a) && isComposed(b))
        return false;
    return canonical(a) == canonical(b);
}

} // namespace

QString destination(const QString& location, const QString& newName)
{
    const qsizetype slash = location.lastIndexOf(u'/');
    return location.first(slash + 1) + newName;
}

QString destinationKey(const QString& path)
{
    return canonical(canonical(QDir::cleanPath(path)).toLower());
}

namespace {

// The key of a name: most names are ASCII, where both normal forms are the text itself.
QString nameKey(const QString& name)
{
    if (isAscii(name)) {
        QString lower(name.size(), Qt::Uninitialized);
        std::transform(name.begin(), name.end(), lower.begin(),
            [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c; });
        return lower;
    }
    return canonical(canonical(name).toLower());
}

bool movesThePath(QStringView name)
{
    return name.isEmpty() || name == u"." || name == u"..";
}

} // namespace

// A key splits at the last "/": nothing composes with a slash or changes case across it, so the
// key of folder + "/" + name is the folder's key followed by the name's key.
QString KeyMaker::folderKey(QStringView folder)
{
    if (folder != m_lastFolder) {
        m_lastFolder = folder.toString();
        m_lastFolderKey = destinationKey(m_lastFolder);
        if (!m_lastFolderKey.endsWith(u'/'))
            m_lastFolderKey += u'/';
    }
    return m_lastFolderKey;
}

RenameKeys KeyMaker::keys(const Rename& rename)
{
    const qsizetype slash = rename.location.lastIndexOf(u'/');
    const QStringView folder = QStringView(rename.location).first(slash + 1);
    const QString currentName = rename.location.sliced(slash + 1);
    RenameKeys keys;
    keys.unchanged = canonicallyEqual(rename.newName, currentName);
    // A relative folder may clean to "." or nothing, and "." or ".." move the path itself: those
    // keys come from the whole path.
    if (!folder.startsWith(u'/') || movesThePath(rename.newName) || movesThePath(currentName)) {
        keys.destination = destinationKey(folder + rename.newName);
        keys.location = destinationKey(rename.location);
        return keys;
    }
    const QString folderPart = folderKey(folder);
    keys.destination = folderPart + nameKey(rename.newName);
    keys.location = folderPart + nameKey(currentName);
    return keys;
}

QList<RenameStatus> plan(const QList<Rename>& renames, const ExistenceTest& exists)
{
    KeyMaker maker;
    QList<RenameKeys> keys;
    keys.reserve(renames.size());
    for (const Rename& rename : renames)
        keys.append(maker.keys(rename));
    return plan(renames, keys, [&exists](qsizetype, const QString& path) { return exists(path); });
}

QList<RenameStatus> plan(
    const QList<Rename>& renames, const QList<RenameKeys>& keys, const IndexedExistenceTest& exists)
{
    Q_ASSERT(keys.size() == renames.size());
    QHash<QString, int> wanted;
    wanted.reserve(keys.size());
    for (const RenameKeys& key : keys)
        ++wanted[key.destination];

    QList<RenameStatus> statuses;
    statuses.reserve(renames.size());
    for (qsizetype i = 0; i < renames.size(); ++i) {
        const RenameKeys& key = keys[i];
        if (key.unchanged) {
            statuses.append(RenameStatus::unchanged());
        } else if (wanted.value(key.destination) > 1) {
            statuses.append(RenameStatus::conflict(
                QCoreApplication::translate("RenamePlanner", "Un altro file dell'elenco prenderebbe lo stesso nome")));
        } else if (key.destination != key.location && exists(i, destination(renames[i].location, renames[i].newName))) {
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
