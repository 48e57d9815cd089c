// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/filepaths.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <unicode/unorm2.h>

namespace FilePaths {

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
        composed, reinterpret_cast<const UChar*>(text.constData()), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) && normal;
}

// Canonically equivalent texts compare equal in this form.
QString canonical(const QString& text)
{
    return isComposed(text) ? text : text.normalized(QString::NormalizationForm_C);
}

// Where the last "/" is, or -1. A plain loop: every new name of a recompute asks this several times.
qsizetype lastSlash(QStringView location)
{
    for (qsizetype i = location.size(); i > 0; --i) {
        if (location[i - 1] == u'/')
            return i - 1;
    }
    return -1;
}

} // namespace

QString fileName(QStringView location)
{
    return fileNameView(location).toString();
}

QStringView fileNameView(QStringView location)
{
    return location.sliced(lastSlash(location) + 1);
}

QStringView folderOf(QStringView location)
{
    return location.first(lastSlash(location) + 1);
}

QString sibling(QStringView location, QStringView name)
{
    return folderOf(location) + name;
}

QString lastComponent(const QString& path)
{
    // Most paths are names alone: the same text. memchr is the quickest search there is, and
    // where no byte of the units is that of '/', no unit is '/'.
    if (!path.isEmpty() && !std::memchr(path.constData(), '/', static_cast<size_t>(path.size()) * sizeof(QChar)))
        return path;
    qsizetype end = path.size();
    while (end > 0 && path[end - 1] == u'/')
        --end;
    if (end == 0)
        return path.isEmpty() ? QString() : QStringLiteral("/");
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    return path.sliced(slash + 1, end - slash - 1);
}

QString folderKey(QStringView location)
{
    const QStringView folder = folderOf(location);
    return folder.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(folder.toString());
}

namespace {

// Whether an absolute path has nothing for cleaning to do: no empty, "." or ".." component and no
// slash at its end. Paths from a walk are such paths.
bool isCleanAbsolute(QStringView path)
{
    if (!path.startsWith(u'/'))
        return false;
    if (path.size() == 1)
        return true;
    if (path.endsWith(u'/'))
        return false;
    qsizetype start = 1;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(u'/', start);
        if (end < 0)
            end = path.size();
        const QStringView component = path.sliced(start, end - start);
        if (component.isEmpty() || component == u"." || component == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

QString listKey(const QString& location)
{
    if (isCleanAbsolute(location))
        return location;
    return QDir::cleanPath(QFileInfo(location).absoluteFilePath());
}

QString plannerKey(const QString& path)
{
    return canonical(canonical(QDir::cleanPath(path)).toLower());
}

QString nameKey(const QString& name)
{
    // Most names are ASCII, where both normal forms are the text itself.
    if (isAscii(name)) {
        QString lower(name.size(), Qt::Uninitialized);
        std::transform(name.begin(), name.end(), lower.begin(),
            [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c; });
        return lower;
    }
    return canonical(canonical(name).toLower());
}

bool sameIgnoringCase(const QString& first, const QString& second)
{
    return nameKey(first) == nameKey(second);
}

bool canonicallyEqual(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    if (isComposed(first) && isComposed(second))
        return false;
    return canonical(first) == canonical(second);
}

} // namespace FilePaths
