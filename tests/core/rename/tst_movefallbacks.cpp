#include "platform/filesystem.h"
#include "platform/filesystem_p.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

using namespace Qt::StringLiterals;
using Platform::Internal::MoveStrategy;

Q_DECLARE_METATYPE(MoveStrategy)

// The moves that file systems without RENAME_NOREPLACE (or without hard links) get: each must
// refuse to replace, keep every byte and leave every file under exactly one name.
class TestMoveFallbacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void movesToAFreeName_data() { strategies(); }
    void movesToAFreeName();
    void neverReplaces_data() { strategies(); }
    void neverReplaces();
    void refusesATargetThatAppearsFirst_data() { strategies(); }
    void refusesATargetThatAppearsFirst();
    void reportsAVanishedSource_data() { strategies(); }
    void reportsAVanishedSource();

private:
    static void strategies();
    QString path(const QString& name) const { return m_dir->path() + u'/' + name; }
    void write(const QString& name, const QByteArray& bytes);
    QByteArray read(const QString& name) const;
    QStringList names() const { return QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMoveFallbacks::strategies()
{
    QTest::addColumn<MoveStrategy>("strategy");
    QTest::newRow("the system's own move") << MoveStrategy::best;
    QTest::newRow("a hard link, then the old name removed") << MoveStrategy::linkAndUnlink;
    QTest::newRow("a check, then a plain rename") << MoveStrategy::checkAndRename;
}

void TestMoveFallbacks::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestMoveFallbacks::cleanup()
{
    Platform::Internal::setMoveStrategy(MoveStrategy::best);
    Platform::setBeforeMoveHook({});
    m_dir.reset();
}

void TestMoveFallbacks::write(const QString& name, const QByteArray& bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::NewOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray TestMoveFallbacks::read(const QString& name) const
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

void TestMoveFallbacks::movesToAFreeName()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "first\0file"_qba);

    QCOMPARE(Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s)), std::nullopt);
    QCOMPARE(names(), QStringList{u"b.mkv"_s});
    QCOMPARE(read(u"b.mkv"_s), "first\0file"_qba);
}

void TestMoveFallbacks::neverReplaces()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    write(u"b.mkv"_s, "the other file");

    const auto error = Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    QCOMPARE(error->code, EEXIST);
    QCOMPARE(error->path, path(u"b.mkv"_s));
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(read(u"a.mkv"_s), QByteArray("the source"));
    QCOMPARE(read(u"b.mkv"_s), QByteArray("the other file"));
}

void TestMoveFallbacks::refusesATargetThatAppearsFirst()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);
    write(u"a.mkv"_s, "the source");
    // Another process takes the name just before the move.
    Platform::setBeforeMoveHook([this](const QString&, const QString& to) {
        QFile intruder(to);
        if (intruder.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            intruder.write("the intruder");
    });

    QVERIFY(Platform::moveNoReplace(path(u"a.mkv"_s), path(u"b.mkv"_s)));
    QCOMPARE(names(), (QStringList{u"a.mkv"_s, u"b.mkv"_s}));
    QCOMPARE(read(u"a.mkv"_s), QByteArray("the source"));
    QCOMPARE(read(u"b.mkv"_s), QByteArray("the intruder"));
}

void TestMoveFallbacks::reportsAVanishedSource()
{
    QFETCH(MoveStrategy, strategy);
    Platform::Internal::setMoveStrategy(strategy);

    const auto error = Platform::moveNoReplace(path(u"gone.mkv"_s), path(u"b.mkv"_s));
    QVERIFY(error);
    QCOMPARE(error->code, ENOENT);
    QVERIFY(error->description().contains(path(u"gone.mkv"_s)));
    QVERIFY(names().isEmpty());
}

QTEST_APPLESS_MAIN(TestMoveFallbacks)
#include "tst_movefallbacks.moc"
