// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem.h"
#include "rename/companions.h"
#include "rename/filepaths.h"
#include "rename/folderlistings.h"
#include "rename/videofiles.h"
#include "rename/walklistings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a test file");
}

// An entry as a comparable text: its name and whether it counts as a regular file.
QSet<QString> described(const QList<Platform::FolderEntry>& entries)
{
    QSet<QString> texts;
    for (const Platform::FolderEntry& entry : entries)
        texts.insert(entry.name + (entry.regularFile ? u" file"_s : u" other"_s));
    return texts;
}

// A clock well after every change the test makes, so that listings are trusted.
qint64 later()
{
    return (QDateTime::currentMSecsSinceEpoch() + 60'000) * 1'000'000;
}

} // namespace

class TestWalkListings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsWhatTheFolderItselfGives();
    void leavesOutFoldersItDidNotRead();
};

// The companions and the plan see, through the walk, what reading each folder would show them:
// every kind of entry with a companion extension, in every folder of the tree.
void TestWalkListings::holdsWhatTheFolderItselfGives()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString root = dir.path();
    for (const QString& name : {u"Film.2021.mkv"_s, u"Film.2021.ita.srt"_s, u"Film.2021.NFO"_s, u".Film.2021.srt"_s,
             u"Film.2021-poster.jpg"_s, u"note.txt.part"_s, u"Serie/Stagione 1/Serie.S01E01.mkv"_s,
             u"Serie/Stagione 1/Serie.S01E01.en.forced.srt"_s, u"Serie/Serie-fanart.png"_s, u"Film.2021.srt\u0442"_s})
        touch(root + u'/' + name);
    // A folder and a broken link with a companion's name count as taken names, not as companions;
    // a link to a file is the file.
    QVERIFY(QDir().mkpath(root + u"/Film.2021.eng.srt"_s));
    QVERIFY(QFile::link(root + u"/nowhere.txt"_s, root + u"/Film.2021.fre.srt"_s));
    touch(root + u"/target.bin"_s);
    QVERIFY(QFile::link(root + u"/target.bin"_s, root + u"/Film.2021.spa.srt"_s));
    QVERIFY(QFile::link(root + u"/Serie"_s, root + u"/Serie.nfo"_s));

    const qint64 now = later();
    const FolderListings listings([now] { return now; });
    WalkListings walked(listings);
    const QStringList videos = collectVideoFiles({root}, nullptr, {}, &walked);
    QCOMPARE(videos.size(), 2);

    const QStringList folders = walked.folders();
    const QList<FolderListings::Listing> made = walked.listings();
    QCOMPARE(QSet<QString>(folders.cbegin(), folders.cend()),
        (QSet<QString>{
            root + u'/', root + u"/Serie/"_s, root + u"/Serie/Stagione 1/"_s, root + u"/Film.2021.eng.srt/"_s}));
    QCOMPARE(made.size(), folders.size());
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString& folder = folders.at(i);
        const QList<Platform::FolderEntry>* entries = walked.entriesOf(FilePaths::folderKey(folder));
        QVERIFY2(entries, qPrintable(folder));
        QCOMPARE(described(*entries), described(Companions::readFolder(folder)));
        const FolderListings::Listing read = listings.read(folder);
        QCOMPARE(made.at(i).names, read.names);
        QCOMPARE(made.at(i).stamp, read.stamp);
        QVERIFY(made.at(i).trusted);
        QVERIFY(read.trusted);
    }
    // What the companions make of it is what they make of the folder read by itself.
    const QStringList locations{root + u"/Film.2021.mkv"_s};
    const QStringList extensions{u"mkv"_s};
    const auto fromWalk = [&](const QString& folder) {
        const QList<Platform::FolderEntry>* entries = walked.entriesOf(folder);
        return entries ? *entries : QList<Platform::FolderEntry>();
    };
    QCOMPARE(Companions::find(locations, extensions, {}, fromWalk), Companions::find(locations, extensions));
    QCOMPARE(Companions::find(locations, extensions).value(0),
        (QStringList{u"Film.2021-poster.jpg"_s, u"Film.2021.NFO"_s, u"Film.2021.ita.srt"_s, u"Film.2021.spa.srt"_s}));
}

// A file dropped by itself leaves its folder unread by the walk: it is read for its companions.
void TestWalkListings::leavesOutFoldersItDidNotRead()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(u"Film.mkv"_s));
    touch(dir.filePath(u"Film.srt"_s));
    const FolderListings listings;
    WalkListings walked(listings);
    QCOMPARE(collectVideoFiles({dir.filePath(u"Film.mkv"_s)}, nullptr, {}, &walked).size(), 1);
    QVERIFY(walked.folders().isEmpty());
    QVERIFY(!walked.entriesOf(FilePaths::folderKey(dir.filePath(u"Film.mkv"_s))));
    // A folder that cannot be read is not taken for an empty one.
    WalkListings missing(listings);
    QVERIFY(collectVideoFiles({dir.filePath(u"gone"_s)}, nullptr, {}, &missing).isEmpty());
    QVERIFY(missing.folders().isEmpty());
}

QTEST_GUILESS_MAIN(TestWalkListings)
#include "tst_walklistings.moc"
