// SPDX-License-Identifier: GPL-3.0-or-later

#include "releasefolder.h"

#include "media/tokenrules.h"
#include "rename/folderlistings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Where the files of each pass over the names go, as a user's downloads are spread.
const std::array<QString, 8> subfolders{
    QString(),
    u"Serie/Stagione 1"_s,
    u"Serie/Stagione 2"_s,
    u"Film"_s,
    u"Film/Da vedere"_s,
    u"Download/Completati"_s,
    u"Anime"_s,
    u"Documentari"_s,
};

// Pass 0 keeps the names as they are; later passes move the episode number or, failing that, the
// year, so that the same release is not simply repeated.
QString varied(const QString& name, int pass)
{
    static const QRegularExpression episode(u"([Ss]\\d{1,2}[Ee])(\\d{2})(?!\\d)"_s);
    static const QRegularExpression year(u"(?<!\\d)((?:19|20)\\d\\d)(?!\\d)"_s);
    if (pass == 0)
        return name;
    QString result = name;
    if (const QRegularExpressionMatch onEpisode = episode.match(name); onEpisode.hasMatch()) {
        const int number = (onEpisode.captured(2).toInt() - 1 + pass) % 99 + 1;
        result.replace(onEpisode.capturedStart(2), 2, u"%1"_s.arg(number, 2, 10, QChar(u'0')));
    } else if (const QRegularExpressionMatch onYear = year.match(name); onYear.hasMatch()) {
        result.replace(onYear.capturedStart(1), 4, QString::number(onYear.captured(1).toInt() - pass % 30));
    }
    return result;
}

} // namespace

const QStringList& releaseNames()
{
    static const QStringList names = [] {
        QFile file(QStringLiteral(TRAMELLO_BENCH_DATA "/release-names.txt"));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }();
    return names;
}

ReleaseFolder::ReleaseFolder(qsizetype count, const QStringList& companionSuffixes)
    : m_count(count)
{
    if (!m_dir.isValid())
        fail(m_dir.path());
    const QStringList& names = releaseNames();
    qsizetype made = 0;
    for (int pass = 0; made < count; ++pass) {
        const QString& subfolder = subfolders.at(static_cast<size_t>(pass) % subfolders.size());
        const auto round = static_cast<qsizetype>(static_cast<size_t>(pass) / subfolders.size());
        QString folder = m_dir.path();
        if (round > 0)
            folder += u"/Archivio %1"_s.arg(round);
        if (!subfolder.isEmpty())
            folder += u'/' % subfolder;
        if (!QDir().mkpath(folder))
            fail(folder);
        // One folder per pass: names need only differ within it.
        QSet<QString> taken;
        for (qsizetype i = 0; i < names.size() && made < count; ++i, ++made) {
            QString unique = varied(names.at(i), pass);
            // A few names of the list are not of videos; they are given the commonest extension.
            if (!FilenameParser::videoExtensions().contains(QFileInfo(unique).suffix().toLower()))
                unique += u".mkv"_s;
            const QString name = unique;
            const qsizetype dot = name.lastIndexOf(u'.');
            for (int copy = 2; taken.contains(unique); ++copy)
                unique = name.first(dot) % u" (%1)"_s.arg(copy) % name.sliced(dot);
            taken.insert(unique);
            QFile file(folder % u'/' % unique);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                fail(file.fileName());
            const QStringView stem = QStringView(unique).first(unique.lastIndexOf(u'.'));
            for (const QString& suffix : companionSuffixes) {
                QFile companion(folder % u'/' % stem % suffix);
                if (!companion.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                    fail(companion.fileName());
            }
        }
    }
}

void ReleaseFolder::fail(const QString& path)
{
    std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
    std::exit(1);
}

// Made once for all the benchmarks that read it, removed at exit.
const ReleaseFolder& sharedFolder(qsizetype count)
{
    static std::map<qsizetype, std::unique_ptr<ReleaseFolder>> folders;
    std::unique_ptr<ReleaseFolder>& folder = folders[count];
    if (!folder)
        folder = std::make_unique<ReleaseFolder>(count);
    return *folder;
}

const ReleaseFolder& sharedFolderWithCompanions(qsizetype count)
{
    static std::map<qsizetype, std::unique_ptr<ReleaseFolder>> folders;
    std::unique_ptr<ReleaseFolder>& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<ReleaseFolder>(count, QStringList{u".ita.srt"_s, u".nfo"_s, u"-poster.jpg"_s});
        // A folder changed a moment ago is looked at name by name (FolderListings): the folder is
        // measured as a user's library is, untouched for longer than that.
        QThread::msleep(static_cast<unsigned long>(FolderListings::trustAfterNanoseconds / 1000000 + 100));
    }
    return *folder;
}

// No ffprobe, so that nothing is probed and only the model's own work is measured.
void addAndWait(AppModel& model, const QStringList& locations)
{
    model.addURLs(locations);
    while (model.isAdding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

AppModel::Services servicesWithoutFFprobe(SettingsStore& settings)
{
    AppModel::Services services;
    services.settings = &settings;
    services.locateFFprobe = [] { return std::optional<QString>(); };
    return services;
}

ModelFixture::ModelFixture()
    : m_settings(m_settingsDir.filePath(u"settings.ini"_s))
{ }
