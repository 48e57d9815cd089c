// SPDX-License-Identifier: GPL-3.0-or-later

#include "modeltesting.h"
#include "probebanner.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

// The banner shown without ffprobe, with the install command of the system or, where no package
// manager is known, a sentence and nothing to copy.
class TestProbeBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saysHowToInstallFFmpeg_data();
    void saysHowToInstallFFmpeg();
};

void TestProbeBanner::saysHowToInstallFFmpeg_data()
{
    // Both rows run the same test body: command goes to the banner's constructor, while advice is
    // the ending expected of the label's text.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("advice");

    QTest::newRow("a known package manager: its command, to copy")
        << u"sudo dnf install ffmpeg-free"_s << u"installa FFmpeg dal Terminale: sudo dnf install ffmpeg-free"_s;
    QTest::newRow("no known package manager: a sentence, nothing to copy")
        << QString() << u"installa FFmpeg con il gestore di pacchetti del sistema."_s;
}

void TestProbeBanner::saysHowToInstallFFmpeg()
{
    QFETCH(QString, command);
    QFETCH(QString, advice);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The settings live in a file inside the temporary directory, so the model starts from empty
    // settings and the user's own stay untouched.
    SettingsStore settings(dir.filePath(u"settings.ini"_s));
    const std::unique_ptr<AppModel> model = makeModel(settings);
    ProbeBanner banner(model.get(), command);
    banner.show();
    // The checks below use isVisible(), which is true only once the banner itself is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&banner));

    const QList<QLabel*> labels = banner.findChildren<QLabel*>();
    // Only the start and end of the text are compared, so whatever joins the two sentences may
    // change freely.
    QVERIFY(std::any_of(labels.cbegin(), labels.cend(), [&](const QLabel* label) {
        return label->text().startsWith(u"Codec, risoluzione, HDR e lingue vengono letti solo dal nome del file."_s)
            && label->text().endsWith(advice);
    }));
    auto* copy = banner.findChild<QPushButton*>(u"copyCommand"_s);
    // The button has to exist in both rows, hidden when command is empty, because it is looked up
    // and dereferenced either way.
    QCOMPARE(copy->isVisible(), !command.isEmpty());
    if (!command.isEmpty()) {
        copy->click();
        QCOMPARE(QApplication::clipboard()->text(), command);
    }
    QVERIFY(banner.findChild<QPushButton*>(u"retryProbe"_s)->isVisible());
}

QTEST_MAIN(TestProbeBanner)
#include "tst_probebanner.moc"
