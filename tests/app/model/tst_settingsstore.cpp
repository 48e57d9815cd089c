// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The preferences are kept at once but written to their file a moment later, once for a burst of
// changes, and always when the store goes.
class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void aBurstOfChangesIsWrittenOnceAMomentLater();
    void theStoreWritesWhenItGoes();

private:
    QString path() const { return m_dir->filePath(u"tramello.ini"_s); }
    // What the file says now, read by a reader of its own.
    QVariant onDisk(const QString& key) const { return QSettings(path(), QSettings::IniFormat).value(key); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsStore::aBurstOfChangesIsWrittenOnceAMomentLater()
{
    SettingsStore store(path());
    QElapsedTimer clock;
    clock.start();
    // As keystrokes in the template do: every change is followed by the event loop.
    for (int i = 0; i < 5; ++i) {
        store.setTemplateEditor(u"mode %1"_s.arg(i));
        QCOMPARE(store.templateEditor(), u"mode %1"_s.arg(i));
        QCoreApplication::processEvents();
    }
    // Only while the delay has surely not passed yet can the file be known to be untouched.
    if (clock.elapsed() < SettingsStore::writeDelayMilliseconds / 2)
        QVERIFY(!QFileInfo::exists(path()));
    QTRY_COMPARE_WITH_TIMEOUT(onDisk(u"templateEditor"_s).toString(), u"mode 4"_s, 5000);
    const QDateTime written = QFileInfo(path()).lastModified();

    // Nothing changed since: the file is not written again.
    QTest::qWait(2 * SettingsStore::writeDelayMilliseconds);
    QCOMPARE(QFileInfo(path()).lastModified(), written);

    // A later change is written in its turn.
    store.setInspectorWidth(321);
    QTRY_COMPARE_WITH_TIMEOUT(onDisk(u"inspectorWidth"_s).toString(), u"321"_s, 5000);
}

void TestSettingsStore::theStoreWritesWhenItGoes()
{
    {
        SettingsStore store(path());
        store.setSelectedTemplate(u"ABC"_s);
        QCoreApplication::processEvents();
    }
    QCOMPARE(onDisk(u"selectedTemplate"_s).toString(), u"ABC"_s);
    // And sync writes at once.
    SettingsStore store(path());
    store.setLanguage(u"de"_s);
    store.sync();
    QCOMPARE(onDisk(u"language"_s).toString(), u"de"_s);
}

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
