// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/filesystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The lookup in an opened folder must answer as itemExists on the whole path, whatever the name.
class TestFolderLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersAsItemExists();
};

// A single lookup is asked about each pair in turn and compared with itemExists on folder and name
// joined as they stand, so whatever it keeps from one folder must not leak into the answer for the
// next.
void TestFolderLookup::answersAsItemExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Folder and name are joined by plain concatenation below, so a folder has to carry its own
    // closing slash.
    const QString root = dir.path() + u'/';
    QVERIFY(QDir(root).mkpath(u"sub/deeper"_s));
    QVERIFY(QDir(root).mkpath(u"locked"_s));
    for (const QString& file : {u"a.mkv"_s, u"sub/b.mkv"_s, u"locked/c.mkv"_s}) {
        QFile made(root + file);
        QVERIFY(made.open(QIODevice::WriteOnly));
    }
    // The target is not created, which leaves a link that leads to nothing.
    QVERIFY(QFile::link(root + u"nowhere"_s, root + u"dangling.mkv"_s));
    QVERIFY(QFile::link(root + u"sub"_s, root + u"linked"_s));
    // Readable by nobody, but still searchable: it cannot be opened, and its files can be found.
    QVERIFY(QFile::setPermissions(root + u"locked"_s, QFile::ExeOwner));

    // The very first pair is asked again after a folder that does not exist, to check the return
    // to a folder asked before.
    const QList<std::pair<QString, QString>> asked{
        {root, u"a.mkv"_s},
        {root, u"A.mkv"_s},
        {root, u"missing.mkv"_s},
        {root, u"dangling.mkv"_s},
        {root, u"sub"_s},
        {root, u"sub/b.mkv"_s},
        {root, u"sub/deeper"_s},
        {root, QString()},
        {root, u"/"_s},
        {root + u"sub/"_s, u"b.mkv"_s},
        {root + u"sub/"_s, u"a.mkv"_s},
        {root + u"linked/"_s, u"b.mkv"_s},
        {root + u"locked/"_s, u"c.mkv"_s},
        {root + u"locked/"_s, u"d.mkv"_s},
        {root + u"gone/"_s, u"a.mkv"_s},
        {root, u"a.mkv"_s},
        {QString(), u"a.mkv"_s},
    };
    Platform::FolderLookup lookup;
    for (const auto& [folder, name] : asked)
        QCOMPARE(lookup.exists(folder, name), Platform::itemExists(folder + name));
    // Gives back reading and writing, which the removal of the temporary folder needs to list and
    // delete what is inside.
    QVERIFY(QFile::setPermissions(root + u"locked"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QTEST_GUILESS_MAIN(TestFolderLookup)
#include "tst_folderlookup.moc"
