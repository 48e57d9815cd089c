// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockchip.h"
#include "blockeditor.h"
#include "contentview.h"
#include "filedrops.h"
#include "modeltesting.h"
#include "templatebar.h"
#include "windowundertest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drags the data to the middle of a widget and, when drop is set, drops it there, the way the
// windowing system does: the events go to the window, and Qt delivers them to the widget under the
// pointer that takes drops (or the nearest parent that does). Returns whether the drag was taken:
// the drop, or without one the hovering.
bool dragTo(QWidget* target, const QMimeData& data, bool dropIt)
{
    QWidget* window = target->window();
    QWindow* handle = window->windowHandle();
    const QPoint at = target->mapTo(window, target->rect().center());
    const QWidget* hit = window->childAt(at);
    if (hit != target && !target->isAncestorOf(hit))
        qFatal("%s is covered at its middle", qPrintable(target->objectName()));

    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &enter);
    // As the windowing system does: the answer to entering stands until a move says otherwise.
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    if (enter.isAccepted() && enter.dropAction() != Qt::IgnoreAction) {
        move.setDropAction(enter.dropAction());
        move.accept();
    }
    QApplication::sendEvent(handle, &move);
    if (!move.isAccepted() || !dropIt) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(handle, &leave);
        return move.isAccepted();
    }
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(move.dropAction());
    QApplication::sendEvent(handle, &drop);
    return drop.isAccepted();
}

bool dragAndDrop(QWidget* target, const QMimeData& data)
{
    return dragTo(target, data, true);
}

// Whether the widget under the pointer (or a parent) would take the drag: what the pointer shows.
bool dragOver(QWidget* target, const QMimeData& data)
{
    return dragTo(target, data, false);
}

// What a file manager puts on a drag of files: their URLs, and the same as text.
void setFiles(QMimeData& data, const QStringList& paths)
{
    QList<QUrl> urls;
    QStringList lines;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
        lines.append(urls.constLast().toString());
    }
    data.setUrls(urls);
    data.setText(lines.join(u'\n'));
}

} // namespace

class TestWindowDrops : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void filesDroppedOnAnyPartAreAddedAndTypeNothing_data();
    void filesDroppedOnAnyPartAreAddedAndTypeNothing();
    void fileURLsAsTextAreFilesToo();
    void plainTextStillGoesIntoTextFields();
    void chipsTakeOnlyTheirEditorsBlocks();
    void dropsWithoutFilesAreRefused();
    void locationsOfADrop_data();
    void locationsOfADrop();

private:
    void makeWindow(TemplateBar::Editor editor);
    QWidget* part(const QString& name) const;
    QDir root() const { return m_ui.root(); }

    WindowUnderTest m_ui;
};

void TestWindowDrops::init()
{
    m_ui.start();
}

void TestWindowDrops::cleanup()
{
    m_ui.stop();
}

void TestWindowDrops::makeWindow(TemplateBar::Editor editor)
{
    m_ui.settings->setTemplateEditor(editor == TemplateBar::Editor::text ? u"text"_s : u"blocks"_s);
    m_ui.model = makeModel(*m_ui.settings);
    usePattern(*m_ui.model, u"{titolo}< ({anno})>"_s);
    m_ui.window = std::make_unique<ContentView>(m_ui.model.get(), m_ui.settings.get());
    m_ui.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_ui.window.get()));
}

// The widget a row of the table below stands for.
QWidget* TestWindowDrops::part(const QString& name) const
{
    if (name == u"table")
        return m_ui.window->table()->viewport();
    if (name == u"pattern field")
        return m_ui.window->templateBar()->patternField();
    if (name == u"block chip")
        return m_ui.window->templateBar()->blockEditor()->findChild<BlockChip*>(u"blockChip"_s);
    if (name == u"inspector field")
        return m_ui.window->findChild<QLineEdit*>(u"field-titolo"_s);
    if (name == u"empty state")
        return m_ui.window->findChild<QPushButton*>(u"emptyAdd"_s);
    if (name == u"option switch")
        return m_ui.window->findChild<QCheckBox*>(u"cleanTitle"_s);
    if (name == u"status line")
        return m_ui.window->findChild<QLabel*>(u"summary"_s);
    return nullptr;
}

void TestWindowDrops::filesDroppedOnAnyPartAreAddedAndTypeNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("textEditor");
    QTest::addColumn<bool>("listed");

    QTest::newRow("the pattern field") << u"pattern field"_s << true << true;
    QTest::newRow("a block chip") << u"block chip"_s << false << true;
    QTest::newRow("a field of the inspector") << u"inspector field"_s << false << true;
    QTest::newRow("the table") << u"table"_s << false << true;
    QTest::newRow("the empty list") << u"empty state"_s << false << false;
    QTest::newRow("a switch of the template options") << u"option switch"_s << true << true;
    QTest::newRow("the status line") << u"status line"_s << false << true;
}

void TestWindowDrops::filesDroppedOnAnyPartAreAddedAndTypeNothing()
{
    QFETCH(QString, target);
    QFETCH(bool, textEditor);
    QFETCH(bool, listed);

    const QString alpha = touch(root(), u"Alpha.2001.mkv"_s);
    touch(root(), u"Serie/Show.S01E02.mkv"_s);
    makeWindow(textEditor ? TemplateBar::Editor::text : TemplateBar::Editor::blocks);
    if (listed) {
        addAndWait(*m_ui.model, {alpha});
        m_ui.window->table()->selectRow(0);
    }
    const QString pattern = m_ui.model->selectedTemplate().pattern;
    const std::optional<QByteArray> stored = m_ui.settings->templates();
    const qsizetype before = m_ui.model->items().size();
    QWidget* widget = part(target);
    QVERIFY(widget && widget->isVisible());

    QMimeData data;
    setFiles(data, {root().filePath(u"Serie"_s)});
    QVERIFY(dragAndDrop(widget, data));
    // An add runs in the background: what a drop added is listed once it is over.
    waitForAdding(*m_ui.model);

    QCOMPARE(m_ui.model->items().size(), before + 1);
    QCOMPARE(m_ui.model->items().constLast().fileName(), u"Show.S01E02.mkv"_s);
    // Nothing was typed anywhere: the template is as it was, stored as it was, and no value was
    // written over what was read.
    QCOMPARE(m_ui.model->selectedTemplate().pattern, pattern);
    QCOMPARE(m_ui.window->templateBar()->patternField()->toPlainText(), pattern);
    QCOMPARE(m_ui.settings->templates(), stored);
    for (const MediaItem& item : m_ui.model->items())
        QVERIFY2(item.overrides.isEmpty(), qPrintable(item.fileName()));
    if (listed)
        QCOMPARE(m_ui.window->findChild<QLineEdit*>(u"field-titolo"_s)->text(), u"Alpha"_s);
}

void TestWindowDrops::fileURLsAsTextAreFilesToo()
{
    touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow(TemplateBar::Editor::text);
    const QString pattern = m_ui.model->selectedTemplate().pattern;

    // Some programs drag files as text alone.
    QMimeData data;
    data.setText(QUrl::fromLocalFile(root().filePath(u"Alpha.2001.mkv"_s)).toString() + u"\r\n"_s);
    QVERIFY(dragAndDrop(m_ui.window->templateBar()->patternField(), data));
    // An add runs in the background: what a drop added is listed once it is over.
    waitForAdding(*m_ui.model);
    QCOMPARE(fileNames(*m_ui.model), QStringList{u"Alpha.2001.mkv"_s});
    QCOMPARE(m_ui.model->selectedTemplate().pattern, pattern);
}

void TestWindowDrops::plainTextStillGoesIntoTextFields()
{
    const QString alpha = touch(root(), u"Alpha.2001.mkv"_s);
    makeWindow(TemplateBar::Editor::text);
    addAndWait(*m_ui.model, {alpha});
    m_ui.window->table()->selectRow(0);

    QMimeData pattern;
    pattern.setText(u"{anno}"_s);
    QVERIFY(dragAndDrop(m_ui.window->templateBar()->patternField(), pattern));
    // An add runs in the background: what a drop added is listed once it is over.
    waitForAdding(*m_ui.model);
    QCOMPARE(m_ui.model->selectedTemplate().pattern.count(u"{anno}"_s), 2);

    // A bare path is text too: it may be just what the user means to write.
    QLineEdit* title = m_ui.window->findChild<QLineEdit*>(u"field-titolo"_s);
    title->clear();
    QMimeData path;
    path.setText(root().path());
    QVERIFY(dragAndDrop(title, path));
    // An add runs in the background: what a drop added is listed once it is over.
    waitForAdding(*m_ui.model);
    QCOMPARE(title->text(), root().path());
    QCOMPARE(m_ui.model->items().at(0).overrides.value(MediaField::titolo), root().path());
    QCOMPARE(m_ui.model->items().size(), 1);
}

void TestWindowDrops::chipsTakeOnlyTheirEditorsBlocks()
{
    makeWindow(TemplateBar::Editor::blocks);
    BlockEditor* editor = m_ui.window->templateBar()->blockEditor();
    const QList<TemplateBlock> blocks = editor->blocks();
    QList<qsizetype> values;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (!blocks.at(i).isText())
            values.append(i);
    }
    QCOMPARE(values.size(), 2);
    BlockChip* first = editor->chip(blocks.at(values.first()).id);
    const QString pattern = m_ui.model->selectedTemplate().pattern;

    // A text that names no other block of this editor is not taken: the pointer says so while it
    // hovers, and dropping changes nothing.
    QMimeData text;
    text.setText(u"anno"_s);
    QMimeData stranger;
    stranger.setText(QUuid::createUuid().toString(QUuid::WithoutBraces));
    QMimeData itself;
    itself.setText(blocks.at(values.first()).id.toString(QUuid::WithoutBraces));
    for (const QMimeData* refused : {&text, &stranger, &itself}) {
        QVERIFY2(!dragOver(first, *refused), qPrintable(refused->text()));
        QVERIFY2(!dragAndDrop(first, *refused), qPrintable(refused->text()));
    }
    QCOMPARE(m_ui.model->selectedTemplate().pattern, pattern);

    // Another chip's drag moves its block.
    QMimeData chip;
    chip.setText(blocks.at(values.last()).id.toString(QUuid::WithoutBraces));
    QVERIFY(dragOver(first, chip));
    QVERIFY(dragAndDrop(first, chip));
    QCOMPARE(m_ui.model->selectedTemplate().pattern,
        TemplateBlock::pattern(
            TemplateBlock::moveBlock(values.last(), values.first(), blocks), TemplateLanguage::current()));
    QVERIFY(m_ui.model->selectedTemplate().pattern != pattern);
}

void TestWindowDrops::dropsWithoutFilesAreRefused()
{
    makeWindow(TemplateBar::Editor::blocks);
    QMimeData link;
    link.setUrls({QUrl(u"https://example.org/film.mkv"_s)});
    QVERIFY(!dragAndDrop(m_ui.window->table()->viewport(), link));
    QMimeData none;
    QVERIFY(!dragAndDrop(m_ui.window->findChild<QLabel*>(u"summary"_s), none));
    // An add runs in the background: what a drop added is listed once it is over.
    waitForAdding(*m_ui.model);
    QVERIFY(m_ui.model->items().isEmpty());
}

void TestWindowDrops::locationsOfADrop_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("locations");

    const QUrl a = QUrl::fromLocalFile(u"/video/a b.mkv"_s);
    const QUrl b = QUrl::fromLocalFile(u"/video/Serie"_s);
    QTest::newRow("file URLs in their order")
        << QList<QUrl>{b, a} << QString() << QStringList{u"/video/Serie"_s, u"/video/a b.mkv"_s};
    QTest::newRow("only the local ones of mixed URLs")
        << QList<QUrl>{QUrl(u"https://example.org/x.mkv"_s), a} << QString() << QStringList{u"/video/a b.mkv"_s};
    QTest::newRow("file URLs as lines of text")
        << QList<QUrl>{} << a.toString() + u"\r\n\r\n"_s + b.toString() + u"\n"_s
        << QStringList{u"/video/a b.mkv"_s, u"/video/Serie"_s};
    QTest::newRow("a text with one line that is no file URL")
        << QList<QUrl>{} << a.toString() + u"\nciao"_s << QStringList{};
    QTest::newRow("a bare path") << QList<QUrl>{} << u"/video/a b.mkv"_s << QStringList{};
    QTest::newRow("a web link") << QList<QUrl>{QUrl(u"https://example.org/x.mkv"_s)} << QString() << QStringList{};
    QTest::newRow("nothing") << QList<QUrl>{} << QString() << QStringList{};
}

void TestWindowDrops::locationsOfADrop()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(QStringList, locations);

    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    QCOMPARE(FileDrops::locations(&data), locations);
}

QTEST_MAIN(TestWindowDrops)
#include "tst_windowdrops.moc"
