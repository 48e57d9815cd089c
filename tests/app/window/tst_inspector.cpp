// SPDX-License-Identifier: GPL-3.0-or-later

#include "appstyle.h"
#include "inspectorview.h"
#include "modeltesting.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Finds a widget at any depth below the view by its object name and type. Ending the run with the
// missing name is clearer than a crash on a null pointer in some later check. With T as QWidget
// the name alone decides, which is enough for checks of visibility.
template<class T> T* child(const QWidget* view, const QString& name)
{
    T* found = view->findChild<T*>(name);
    if (!found)
        qFatal("the inspector has no %s", qPrintable(name));
    return found;
}

// Suits the parts that are text edits, such as fileName, newName and problem. Those that are
// labels have to be read through child<QLabel>.
QString textOf(const QWidget* view, const QString& name)
{
    return child<QTextEdit>(view, name)->toPlainText();
}

// Reads the colour from the widget's palette, so a colour given in any other way would not be seen
// here.
QColor colorOf(const QWidget* view, const QString& name)
{
    return child<QTextEdit>(view, name)->palette().color(QPalette::Text);
}

// The icon labels carry the name of their symbol in a dynamic property, which can be compared
// where a drawn picture could not. A label without the property gives an empty string.
QString symbolOf(const QWidget* view, const QString& name)
{
    return child<QLabel>(view, name)->property("symbol").toString();
}

// Any tone other than orange and red counts as secondary. The palette must be the panel's own,
// since the colours are worked out from it.
QColor toneColor(const QString& tone, const QPalette& palette)
{
    if (tone == u"orange")
        return AppStyle::orange(palette);
    if (tone == u"red")
        return AppStyle::red(palette);
    return AppStyle::secondary(palette);
}

// The object name is made of a prefix and the field's id: the title's editor is "field-titolo".
QLineEdit* fieldOf(const QWidget* view, MediaField field)
{
    return child<QLineEdit>(view, u"field-"_s + MediaFields::id(field));
}

// The label beside an editor that tells where its value came from; it follows the same naming, as
// in "origin-titolo".
QLabel* markOf(const QWidget* view, MediaField field)
{
    return child<QLabel>(view, u"origin-"_s + MediaFields::id(field));
}

// The states the probe line is tested in. The two failures differ only in whether a message comes
// with them.
enum class Reading {
    none,
    underWay,
    worked,
    failedWithMessage,
    failedSilently,
};

} // namespace

// The tests work on the panel from outside: they add files to a model, hand the view a selection
// of ids, then read the widgets by object name. Many checks follow a change of the model with no
// wait between, so the view has to update itself while the model's call is still running. Waits
// are kept for what needs the event loop, such as layout, focus, folder changes and the delayed
// recompute.
class TestInspector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void selectionDecidesWhatIsShown_data();
    void selectionDecidesWhatIsShown();
    void removingTheSelectedFileEmptiesThePanel();
    void oneFileShowsItsNames();
    void oneFileShowsItsCompanions();
    void probeLineFollowsTheReading_data();
    void probeLineFollowsTheReading();
    void renameProblems_data();
    void renameProblems();
    void originMarkOfOneFile_data();
    void originMarkOfOneFile();
    void typingOverridesAndResetRemovesAll();
    void aValueTheFieldCannotHoldIsMarked_data();
    void aValueTheFieldCannotHoldIsMarked();
    void aVanishedFileSaysSo();
    void severalFilesShareOrDifferPerField();
    void originMarkOfSeveralFiles_data();
    void originMarkOfSeveralFiles();
    void rowsAreTheEditableFieldsInOrder();
    void updatesKeepFocusCaretAndScroll();

private:
    // Adds the files, created in the folder, to the model (rendered with "{titolo}< ({anno})>").
    void addFiles(const QStringList& names);
    QUuid idOf(const QString& fileName) const;
    // Goes from the name to the id and from there to the row. The reference points into the
    // model's own list, so it should be fetched again after a change to the model, as the tests
    // do.
    const MediaItem& itemOf(const QString& fileName) const
    {
        return m_model->items().at(m_model->rowOf(idOf(fileName)));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AppModel> m_model;
    std::unique_ptr<QWidget> m_window;
    // Owned by the window, its parent; between cleanup and the next init it points to nothing
    // usable.
    InspectorView* m_view = nullptr;
};

// Built in the order of need: the folder, the settings in it, the model on the settings, the view
// on the model. The window is really shown because isVisible is true only when the parents are
// shown as well, and many checks depend on it.
void TestInspector::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_settings = std::make_unique<SettingsStore>(m_dir->filePath(u"settings.ini"_s));
    m_model = makeModel(*m_settings);
    usePattern(*m_model, u"{titolo}< ({anno})>"_s);

    // In a window of its own, as in the main window's side panel.
    m_window = std::make_unique<QWidget>();
    auto* layout = new QHBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new InspectorView(m_model.get(), m_window.get());
    layout->addWidget(m_view);
    m_window->resize(300, 840);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Takes things down in the reverse order of init. The window goes first, as the view in it holds a
// pointer to the model; the folder goes last, as the settings file lies in it.
void TestInspector::cleanup()
{
    m_window.reset();
    m_model.reset();
    m_settings.reset();
    m_dir.reset();
}

// The files go into a subfolder, apart from the settings file. Their paths are added one by one
// instead of the folder, so that other files a test puts there do not become rows of their own.
void TestInspector::addFiles(const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths.append(touch(QDir(m_dir->filePath(u"videos"_s)), name));
    addAndWait(*m_model, paths);
}

// Looks for the name the file has now: after a rename, the new name has to be asked for. Ends the
// run when no item has it.
QUuid TestInspector::idOf(const QString& fileName) const
{
    const QList<MediaItem>& items = m_model->items();
    const auto found = std::find_if(
        items.cbegin(), items.cend(), [&](const MediaItem& item) { return item.fileName() == fileName; });
    if (found == items.cend())
        qFatal("no item named %s", qPrintable(fileName));
    return found->id;
}

// The first column says how many of the two listed files are selected; the second adds ids that
// stand for no listed file.
void TestInspector::selectionDecidesWhatIsShown_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("withRemoved");
    QTest::addColumn<QString>("shown");

    QTest::newRow("nothing selected shows the empty state") << 0 << false << u"empty"_s;
    QTest::newRow("only removed files show the empty state") << 0 << true << u"empty"_s;
    QTest::newRow("one file beside removed ones shows that file") << 1 << true << u"one"_s;
    QTest::newRow("two files beside removed ones show them together") << 2 << true << u"several"_s;
}

void TestInspector::selectionDecidesWhatIsShown()
{
    QFETCH(int, files);
    QFETCH(bool, withRemoved);
    QFETCH(QString, shown);

    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.mkv"_s});
    const QUuid gamma = idOf(u"Gamma.2003.mkv"_s);
    // Gamma is listed first and then removed, so its id is one the model used to know.
    m_model->removeItems({gamma});
    QSet<QUuid> selection;
    // Takes the first names of the list: none for 0, Alpha for 1, Alpha and Beta for 2.
    for (const QString& name : QStringList{u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s}.mid(0, files))
        selection.insert(idOf(name));
    // One id was removed from the model and the other was never in it; neither may count towards
    // one file or several.
    if (withRemoved)
        selection.unite({gamma, QUuid::createUuid()});
    m_view->setSelection(selection);

    // The three states exclude one another: the empty state hides the form, one file shows its
    // name, and several show the count and the note instead.
    QCOMPARE(child<QWidget>(m_view, u"emptyState"_s)->isVisible(), shown == u"empty");
    QCOMPARE(child<QWidget>(m_view, u"inspectorForm"_s)->isVisible(), shown != u"empty");
    QCOMPARE(child<QWidget>(m_view, u"fileName"_s)->isVisible(), shown == u"one");
    QCOMPARE(child<QWidget>(m_view, u"selectionCount"_s)->isVisible(), shown == u"several");
    QCOMPARE(child<QWidget>(m_view, u"sharedEditNote"_s)->isVisible(), shown == u"several");
    if (shown == u"empty") {
        QCOMPARE(child<QLabel>(m_view, u"emptyStateTitle"_s)->text(), u"Nessun file selezionato"_s);
        QCOMPARE(child<QLabel>(m_view, u"emptyStateDescription"_s)->text(),
            u"Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme."_s);
    }
    if (shown == u"several") {
        QCOMPARE(textOf(m_view, u"selectionCount"_s), u"2 file selezionati"_s);
        QCOMPARE(child<QLabel>(m_view, u"sharedEditNote"_s)->text(),
            u"Ciò che scrivi in un campo vale per tutti i file selezionati."_s);
    }
}

void TestInspector::removingTheSelectedFileEmptiesThePanel()
{
    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    const QUuid alpha = idOf(u"Alpha.2001.mkv"_s);
    m_view->setSelection({alpha});
    QVERIFY(child<QWidget>(m_view, u"inspectorForm"_s)->isVisible());

    // The selection is not set again: the removed id is still in it, and the panel has to turn to
    // the empty state by itself.
    m_model->removeItems({alpha});
    QVERIFY(child<QWidget>(m_view, u"emptyState"_s)->isVisible());
}

// Covers a short name with its new name, then a name that is too long for a panel 300 pixels wide
// and has no space to break at.
void TestInspector::oneFileShowsItsNames()
{
    const QString longName = u"Il.Faro-Fantasma.2011.2160p.UHD.BluRay.REMUX.HDR10.HEVC.TrueHD.Atmos.7.1-GRUPPO.mkv"_s;
    addFiles({u"Alpha.2001.mkv"_s, longName});
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    QCOMPARE(textOf(m_view, u"fileName"_s), u"Alpha.2001.mkv"_s);
    QCOMPARE(textOf(m_view, u"newName"_s), u"Alpha (2001).mkv"_s);
    QCOMPARE(symbolOf(m_view, u"newName-icon"_s), u"arrow.turn.down.right"_s);

    // A name without spaces wraps inside the panel and is shown, and copied, as it is.
    m_view->setSelection({idOf(longName)});
    QTRY_COMPARE(textOf(m_view, u"fileName"_s), longName);
    auto* name = child<QTextEdit>(m_view, u"fileName"_s);
    // Two lines of height or more mean that the name has wrapped. The height follows from the
    // layout, which may come later, hence the wait.
    QTRY_VERIFY(name->height() >= 2 * name->fontMetrics().height());
    // The right edge of the name, in the panel's own coordinates, must not lie beyond the panel.
    QVERIFY(name->mapTo(m_view, QPoint(name->width(), 0)).x() <= m_view->width());
    name->selectAll();
    // A break put into the text itself would turn up in the selection, so equality shows that the
    // wrapping is only in the display.
    QCOMPARE(name->textCursor().selectedText(), longName);
}

// Before the rename each companion has its new name on a second line after an arrow; afterwards
// there is one line for each, with no arrow. The section is hidden for a file without companions
// and for several files, even when one of them has some.
void TestInspector::oneFileShowsItsCompanions()
{
    // The companions must be on disk before the video is added, as they are looked for next to it.
    touch(QDir(m_dir->filePath(u"videos"_s)), u"Alpha.2001.ita.srt"_s);
    touch(QDir(m_dir->filePath(u"videos"_s)), u"Alpha.2001.nfo"_s);
    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    QVERIFY(child<QWidget>(m_view, u"companionSection"_s)->isVisible());
    // (The plain text reads the arrow's non-breaking space as a space.)
    QCOMPARE(textOf(m_view, u"companions"_s),
        u"Alpha.2001.ita.srt\n→ Alpha (2001).ita.srt\nAlpha.2001.nfo\n→ Alpha (2001).nfo"_s);

    // Renamed, they are listed under the names they have now.
    m_model->renameItems({idOf(u"Alpha.2001.mkv"_s)});
    // The names on disk and in the panel are those of the finished pass, so it has to end before
    // they are read.
    m_model->waitForBatch();
    QCOMPARE(textOf(m_view, u"companions"_s), u"Alpha (2001).ita.srt\nAlpha (2001).nfo"_s);

    m_view->setSelection({idOf(u"Beta.2002.mkv"_s)});
    QVERIFY(!child<QWidget>(m_view, u"companionSection"_s)->isVisible());
    m_view->setSelection({idOf(u"Alpha (2001).mkv"_s), idOf(u"Beta.2002.mkv"_s)});
    QVERIFY(!child<QWidget>(m_view, u"companionSection"_s)->isVisible());
}

void TestInspector::probeLineFollowsTheReading_data()
{
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("tone");

    QTest::newRow("without ffprobe only the name counts")
        << Reading::none << u"Solo dal nome: ffprobe non è installato"_s << u"textformat"_s << u"secondary"_s;
    QTest::newRow("a reading under way") << Reading::underWay << u"Lettura del file in corso…"_s << u"hourglass"_s
                                         << u"secondary"_s;
    QTest::newRow("a reading that worked")
        << Reading::worked << u"Dati tecnici letti dal file"_s << u"film"_s << u"secondary"_s;
    QTest::newRow("a failed reading says why")
        << Reading::failedWithMessage << u"Solo dal nome. boom"_s << u"exclamationmark.triangle"_s << u"orange"_s;
    // With no reason to add, the text simply ends after the full stop and its space; the
    // comparison is exact, so the space counts.
    QTest::newRow("a failed reading without a reason")
        << Reading::failedSilently << u"Solo dal nome. "_s << u"exclamationmark.triangle"_s << u"orange"_s;
}

void TestInspector::probeLineFollowsTheReading()
{
    QFETCH(Reading, reading);
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    QFETCH(QString, tone);

    addFiles({u"Alpha.2001.mkv"_s});
    const QUuid id = idOf(u"Alpha.2001.mkv"_s);
    m_view->setSelection({id});
    // Every case leaves the selection alone, so the line has to follow the model's changes by
    // itself.
    switch (reading) {
    case Reading::none:
        break;
    case Reading::underWay: {
        // No reading is really running here, so the pending state is written into a copy of the
        // items and the copy is set back. The copied item keeps its id, which is how the selection
        // still finds it.
        QList<MediaItem> items = m_model->items();
        items.first().probeState = ProbeState::pending();
        m_model->setItems(items);
        break;
    }
    case Reading::worked:
        // The last two arguments are the result and the error message. A result means success;
        // without one the reading failed, with or without a message.
        m_model->applyProbeResult(id, fullHDResult(), std::nullopt);
        break;
    case Reading::failedWithMessage:
        m_model->applyProbeResult(id, std::nullopt, u"boom"_s);
        break;
    case Reading::failedSilently:
        m_model->applyProbeResult(id, std::nullopt, std::nullopt);
        break;
    }

    QCOMPARE(textOf(m_view, u"probeState"_s), text);
    QCOMPARE(symbolOf(m_view, u"probeState-icon"_s), symbol);
    QCOMPARE(colorOf(m_view, u"probeState"_s), toneColor(tone, m_view->palette()));
}

// The files are looked up after the pass, so the row of the renamed file gives its new name.
void TestInspector::renameProblems_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("tone");

    QTest::newRow("a failed rename shows its reason in red, before its conflict")
        << u"Beta.2002.mkv"_s << u"failure"_s << u"xmark.octagon.fill"_s << u"red"_s;
    QTest::newRow("a conflict shows its reason in orange")
        << u"Gamma.2003.720p.mkv"_s << u"conflict"_s << u"exclamationmark.triangle.fill"_s << u"orange"_s;
    QTest::newRow("a renamed file has no problem to show")
        << u"Alpha (2001).mkv"_s << QString() << QString() << QString();
}

void TestInspector::renameProblems()
{
    QFETCH(QString, file);
    QFETCH(QString, problem);
    QFETCH(QString, symbol);
    QFETCH(QString, tone);

    // One file for each outcome: Alpha can be renamed, Beta is about to lose its new name, and the
    // two Gamma files would both become "Gamma (2003).mkv", as the pattern leaves out the
    // resolution.
    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s, u"Gamma.2003.720p.mkv"_s, u"Gamma.2003.1080p.mkv"_s});
    // Another program takes Beta's new name between the plan and the pass.
    touch(QDir(m_dir->filePath(u"videos"_s)), u"Beta (2002).mkv"_s);
    // Follows the new file at once, with no turn of the event loop between, so the model still has
    // Beta down as ready and tries it. Had the change been noticed first, Beta would show a plain
    // conflict and no failure.
    m_model->renameAll();
    m_model->waitForBatch();
    const MediaItem& item = itemOf(file);
    m_view->setSelection({item.id});

    auto* shown = child<QTextEdit>(m_view, u"problem"_s);
    QCOMPARE(shown->isVisible(), !problem.isEmpty());
    if (problem.isEmpty())
        return;
    // Holds for the failed file too: it has both a failure and a conflict, and the check below
    // shows that the failure is the one displayed.
    QCOMPARE(item.status.kind(), RenameStatus::Case::conflict);
    const QString reason = problem == u"failure" ? item.failure->reason : item.status.reason();
    QVERIFY(!reason.isEmpty());
    QCOMPARE(shown->toPlainText(), reason);
    QCOMPARE(symbolOf(m_view, u"problem-icon"_s), symbol);
    QCOMPARE(colorOf(m_view, u"problem"_s), toneColor(tone, m_view->palette()));
}

// The rows look at different fields of the same prepared file, one for each origin and one for a
// field without a value.
void TestInspector::originMarkOfOneFile_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("a year from the name") << MediaField::anno << u"2001"_s << u"textformat"_s << u"Dal nome del file"_s;
    QTest::newRow("a resolution read from the file")
        << MediaField::risoluzione << u"1080p"_s << u"film"_s << u"Letto dal file con ffprobe"_s;
    QTest::newRow("a typed title") << MediaField::titolo << u"Omega"_s << u"pencil"_s << u"Scritto a mano"_s;
    QTest::newRow("an edition nobody found") << MediaField::edizione << QString() << u"minus"_s << QString();
}

void TestInspector::originMarkOfOneFile()
{
    QFETCH(MediaField, field);
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    QFETCH(QString, toolTip);

    addFiles({u"Alpha.2001.mkv"_s});
    const QUuid id = idOf(u"Alpha.2001.mkv"_s);
    m_view->setSelection({id});
    // The same preparation serves every row: the reading supplies the resolution and the override
    // the title, while the year still comes from the name and the edition from nowhere.
    m_model->applyProbeResult(id, fullHDResult(), std::nullopt);
    m_model->setOverride(MediaField::titolo, u"Omega"_s, id);

    QCOMPARE(fieldOf(m_view, field)->text(), text);
    // The placeholder is for files that differ, so with one file it stays empty even where the
    // field has no value.
    QCOMPARE(fieldOf(m_view, field)->placeholderText(), QString());
    QCOMPARE(markOf(m_view, field)->property("symbol").toString(), symbol);
    QCOMPARE(markOf(m_view, field)->toolTip(), toolTip);
}

// Goes through the whole life of an override: typed, emptied, joined by a second one, then all
// removed by the button. The button is visible only while there is something to remove.
void TestInspector::typingOverridesAndResetRemovesAll()
{
    addFiles({u"Alpha.2001.mkv"_s});
    const QUuid id = idOf(u"Alpha.2001.mkv"_s);
    m_view->setSelection({id});
    QLineEdit* title = fieldOf(m_view, MediaField::titolo);
    auto* reset = child<QPushButton>(m_view, u"resetOverrides"_s);
    QCOMPARE(title->text(), u"Alpha"_s);
    QVERIFY(!reset->isVisible());

    title->selectAll();
    // The keys go in one at a time, and the checks follow without a wait, so each keystroke must
    // reach the model while it is being handled.
    QTest::keyClicks(title, u"Omega"_s);
    QCOMPARE(itemOf(u"Alpha.2001.mkv"_s).overrides, (QHash<MediaField, QString>{{MediaField::titolo, u"Omega"_s}}));
    QCOMPARE(title->text(), u"Omega"_s);
    QCOMPARE(textOf(m_view, u"newName"_s), u"Omega (2001).mkv"_s);
    QCOMPARE(markOf(m_view, MediaField::titolo)->property("symbol").toString(), u"pencil"_s);
    QCOMPARE(markOf(m_view, MediaField::titolo)->toolTip(), u"Scritto a mano"_s);
    QVERIFY(reset->isVisible());

    // Emptying the field is a value too.
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Backspace);
    // An emptied field keeps its entry with an empty text. Dropping the entry instead would bring
    // the title from the name back while the user is still typing.
    QCOMPARE(itemOf(u"Alpha.2001.mkv"_s).overrides, (QHash<MediaField, QString>{{MediaField::titolo, QString()}}));
    // Set through the model and not typed, so the reset below is shown to remove overrides
    // whatever way they came in.
    m_model->setOverride(MediaField::anno, u"1999"_s, id);
    QCOMPARE(fieldOf(m_view, MediaField::anno)->text(), u"1999"_s);

    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(itemOf(u"Alpha.2001.mkv"_s).overrides.isEmpty());
    QCOMPARE(title->text(), u"Alpha"_s);
    QCOMPARE(fieldOf(m_view, MediaField::anno)->text(), u"2001"_s);
    QCOMPARE(markOf(m_view, MediaField::titolo)->toolTip(), u"Dal nome del file"_s);
    QVERIFY(!reset->isVisible());
}

// A refused value is left out of the new name: for "19x9" the part of the pattern in angle
// brackets disappears and "Alpha.mkv" is left. The season is not in the pattern, so refusing "II"
// does not change the name.
void TestInspector::aValueTheFieldCannotHoldIsMarked_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("newName");

    QTest::newRow("a year with a letter in it") << MediaField::anno << u"19x9"_s << true << u"Alpha.mkv"_s;
    QTest::newRow("a year in figures") << MediaField::anno << u"1999"_s << false << u"Alpha (1999).mkv"_s;
    QTest::newRow("an emptied year is a choice, not a mistake")
        << MediaField::anno << QString() << false << u"Alpha.mkv"_s;
    QTest::newRow("a season in Roman numerals") << MediaField::stagione << u"II"_s << true << u"Alpha (2001).mkv"_s;
    QTest::newRow("a title holds anything") << MediaField::titolo << u"19x9"_s << false << u"19x9 (2001).mkv"_s;
}

void TestInspector::aValueTheFieldCannotHoldIsMarked()
{
    QFETCH(MediaField, field);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QFETCH(QString, newName);

    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    QLineEdit* edit = fieldOf(m_view, field);
    edit->selectAll();
    // Empties the field as a step of its own: for the row with an empty value, typing sends no key
    // at all, and this is the edit being tested.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, typed);
    QCOMPARE(textOf(m_view, u"newName"_s), newName);

    QLabel* mark = markOf(m_view, field);
    // The reason comes from the same function the model's values are checked with, so the test
    // does not repeat its wording; only whether there is one is laid down in the table.
    const std::optional<QString> reason = MediaInfo::valueError(field, typed);
    QCOMPARE(reason.has_value(), refused);
    QCOMPARE(mark->property("symbol").toString(), refused ? u"exclamationmark.triangle.fill"_s : u"pencil"_s);
    QCOMPARE(mark->toolTip(), refused ? *reason : u"Scritto a mano"_s);
    // The help text stays in the tooltip, and a refusal adds its reason on a line below.
    QCOMPARE(edit->toolTip(), refused ? MediaFields::help(field) + u'\n' + *reason : MediaFields::help(field));
    // The same value typed for several files marks the field of all of them.
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s), idOf(u"Beta.2002.mkv"_s)});
    // Only the selection grows here, and nothing is typed for Beta: one refused value among the
    // selected files is enough for the warning.
    QCOMPARE(mark->property("symbol").toString() == u"exclamationmark.triangle.fill", refused);
    if (!refused)
        return;
    // Corrected, the mark says again where the value came from.
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    edit->selectAll();
    // A plain 7 is accepted by both fields that come this far, the year and the season.
    QTest::keyClicks(edit, u"7"_s);
    QCOMPARE(mark->property("symbol").toString(), u"pencil"_s);
    QCOMPARE(mark->toolTip(), u"Scritto a mano"_s);
    QCOMPARE(edit->toolTip(), MediaFields::help(field));
}

void TestInspector::aVanishedFileSaysSo()
{
    addFiles({u"Alpha.2001.mkv"_s});
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    auto* problem = child<QTextEdit>(m_view, u"problem"_s);
    QVERIFY(!problem->isVisible());

    QVERIFY(QFile::remove(QDir(m_dir->filePath(u"videos"_s)).filePath(u"Alpha.2001.mkv"_s)));
    // The loss is noticed through the watched folder, which needs the event loop and a moment,
    // hence the long limit.
    QTRY_VERIFY_WITH_TIMEOUT(problem->isVisible(), 5000);
    QCOMPARE(problem->toPlainText(), missingFileReason());
    QCOMPARE(symbolOf(m_view, u"problem-icon"_s), u"questionmark.circle"_s);
    QCOMPARE(colorOf(m_view, u"problem"_s), toneColor(u"orange"_s, m_view->palette()));
}

// Alpha and Beta share the year but not the title. Gamma stays outside the selection with an
// override of its own, to show that neither the typing nor the reset reaches it.
void TestInspector::severalFilesShareOrDifferPerField()
{
    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2001.mkv"_s, u"Gamma.2003.mkv"_s});
    const QUuid gamma = idOf(u"Gamma.2003.mkv"_s);
    m_model->setOverride(MediaField::gruppo, u"altro"_s, gamma);
    // The extra id belongs to no file and must not make shared values look different.
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s), idOf(u"Beta.2001.mkv"_s), QUuid::createUuid()});
    QLineEdit* title = fieldOf(m_view, MediaField::titolo);
    QLineEdit* year = fieldOf(m_view, MediaField::anno);
    auto* reset = child<QPushButton>(m_view, u"resetOverrides"_s);
    QCOMPARE(year->text(), u"2001"_s);
    QCOMPARE(year->placeholderText(), QString());
    QCOMPARE(title->text(), QString());
    // Differing values leave the field itself empty and are announced by the placeholder, so what
    // is typed next does not start from the value of one of the files.
    QCOMPARE(title->placeholderText(), u"Valori diversi"_s);
    QVERIFY(!reset->isVisible());

    QTest::keyClicks(title, u"Omega"_s);
    for (const QString& name : {u"Alpha.2001.mkv"_s, u"Beta.2001.mkv"_s}) {
        QCOMPARE(itemOf(name).overrides.value(MediaField::titolo), u"Omega"_s);
        // The override is not only stored: the values worked out for each file already name it as
        // their origin.
        QCOMPARE(itemOf(name).info->origins.value(MediaField::titolo), ValueOrigin::manual);
    }
    QVERIFY(!itemOf(u"Gamma.2003.mkv"_s).overrides.contains(MediaField::titolo));
    QCOMPARE(title->text(), u"Omega"_s);
    QCOMPARE(title->placeholderText(), QString());
    QCOMPARE(markOf(m_view, MediaField::titolo)->toolTip(), u"Scritto a mano"_s);
    QVERIFY(reset->isVisible());

    QTest::mouseClick(reset, Qt::LeftButton);
    QVERIFY(itemOf(u"Alpha.2001.mkv"_s).overrides.isEmpty());
    QVERIFY(itemOf(u"Beta.2001.mkv"_s).overrides.isEmpty());
    // The override set for Gamma at the start is still there.
    QCOMPARE(itemOf(u"Gamma.2003.mkv"_s).overrides.size(), 1);
    // With the overrides gone the titles are Alpha and Beta again, so the field goes back to its
    // mixed state.
    QCOMPARE(title->text(), QString());
    QCOMPARE(title->placeholderText(), u"Valori diversi"_s);
    QVERIFY(!reset->isVisible());
}

void TestInspector::originMarkOfSeveralFiles_data()
{
    QTest::addColumn<MediaField>("field");
    QTest::addColumn<bool>("typedInFirst");
    QTest::addColumn<bool>("typedInSecond");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("both years from the name")
        << MediaField::anno << false << false << u"2001"_s << u"textformat"_s << u"Dal nome del file"_s;
    // The value and its origin are compared apart: the field shows the shared 2001, but as the
    // origins differ the mark names neither.
    QTest::newRow("the same year, once from the name and once typed")
        << MediaField::anno << true << false << u"2001"_s << u"minus"_s << QString();
    QTest::newRow("both years typed") << MediaField::anno << true << true << u"2001"_s << u"pencil"_s
                                      << u"Scritto a mano"_s;
    QTest::newRow("an edition in neither")
        << MediaField::edizione << false << false << QString() << u"minus"_s << QString();
}

void TestInspector::originMarkOfSeveralFiles()
{
    QFETCH(MediaField, field);
    QFETCH(bool, typedInFirst);
    QFETCH(bool, typedInSecond);
    QFETCH(QString, text);
    QFETCH(QString, symbol);
    QFETCH(QString, toolTip);

    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2001.mkv"_s});
    const QUuid alpha = idOf(u"Alpha.2001.mkv"_s);
    const QUuid beta = idOf(u"Beta.2001.mkv"_s);
    m_view->setSelection({alpha, beta});
    // The expected text is also what is typed, so an override changes the origin and leaves the
    // value the same. It is set after the selection, so the mark has to follow.
    if (typedInFirst)
        m_model->setOverride(field, text, alpha);
    if (typedInSecond)
        m_model->setOverride(field, text, beta);

    QCOMPARE(fieldOf(m_view, field)->text(), text);
    QCOMPARE(fieldOf(m_view, field)->placeholderText(), QString());
    QCOMPARE(markOf(m_view, field)->property("symbol").toString(), symbol);
    QCOMPARE(markOf(m_view, field)->toolTip(), toolTip);
}

// Reads the rows as they lie on the screen and compares them with lists written out here, so that
// a field added, dropped or moved makes the test fail.
void TestInspector::rowsAreTheEditableFieldsInOrder()
{
    addFiles({u"Alpha.2001.mkv"_s});
    m_view->setSelection({idOf(u"Alpha.2001.mkv"_s)});
    const QWidget* form = child<QScrollArea>(m_view, u"inspectorForm"_s)->widget();
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (edit->objectName().startsWith(u"field-"))
            fields.append(edit);
    }
    // findChildren follows the tree of objects, not the screen, so the editors are sorted by
    // height. Positions are mapped to the form because the editors need not be its direct
    // children.
    std::sort(fields.begin(), fields.end(),
        [&](QLineEdit* a, QLineEdit* b) { return a->mapTo(form, QPoint()).y() < b->mapTo(form, QPoint()).y(); });

    QStringList ids;
    QStringList labels;
    for (QLineEdit* edit : std::as_const(fields)) {
        // Drops the six characters of "field-", so "field-anno" gives "anno".
        ids.append(edit->objectName().mid(6));
        const QList<QLabel*> all = form->findChildren<QLabel*>();
        // The label is found through its buddy link, which also gives it its keyboard shortcut, so
        // a row without that link fails here.
        const auto label = std::find_if(all.cbegin(), all.cend(), [&](QLabel* l) { return l->buddy() == edit; });
        QVERIFY(label != all.cend());
        labels.append((*label)->text());
        QCOMPARE(edit->accessibleName(), (*label)->text());
        // The id must be one that MediaFields knows, as the optional is read without a check.
        QCOMPARE(edit->toolTip(), MediaFields::help(*MediaFields::fromRawValue(ids.last())));
        // The label may stand above its editor or to the left of it; both layouts pass.
        QVERIFY((*label)->mapTo(form, QPoint()).y() < edit->mapTo(form, QPoint()).y()
            || (*label)->mapTo(form, QPoint()).x() < edit->mapTo(form, QPoint()).x());
    }
    QCOMPARE(ids,
        (QStringList{u"titolo"_s, u"anno"_s, u"stagione"_s, u"episodio"_s, u"titoloepisodio"_s, u"risoluzione"_s,
            u"sorgente"_s, u"hdr"_s, u"video"_s, u"bit"_s, u"audio"_s, u"canali"_s, u"lingue"_s, u"sottotitoli"_s,
            u"edizione"_s, u"gruppo"_s}));
    QCOMPARE(labels,
        (QStringList{u"Titolo"_s, u"Anno"_s, u"Stagione"_s, u"Episodio"_s, u"Titolo dell'episodio"_s, u"Risoluzione"_s,
            u"Sorgente"_s, u"HDR"_s, u"Codec video"_s, u"Profondità colore"_s, u"Codec audio"_s, u"Canali audio"_s,
            u"Lingue audio"_s, u"Sottotitoli"_s, u"Edizione"_s, u"Gruppo"_s}));
}

// Rebuilding the rows at each update would lose the focus, the caret and the scroll position. The
// test sets all three to values that a fresh panel would not have, lets updates arrive, and goes
// on typing.
void TestInspector::updatesKeepFocusCaretAndScroll()
{
    // Half the usual height, so that the form does not fit and there is something to scroll.
    m_window->resize(300, 420);
    QApplication::setActiveWindow(m_window.get());
    // Keyboard focus goes only to a widget in the active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    addFiles({u"Alpha.2001.mkv"_s, u"Beta.2002.mkv"_s});
    const QUuid id = idOf(u"Alpha.2001.mkv"_s);
    m_view->setSelection({id});
    QScrollBar* scroll = child<QScrollArea>(m_view, u"inspectorForm"_s)->verticalScrollBar();
    QTRY_VERIFY(scroll->maximum() > 0);
    // The middle differs from both ends, so a jump to the top or the bottom would be seen.
    scroll->setValue(scroll->maximum() / 2);
    const int scrolled = scroll->value();

    QLineEdit* group = fieldOf(m_view, MediaField::gruppo);
    group->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), group);
    QTest::keyClicks(group, u"Gup"_s);
    // With the caret after the G, typing "r" turns "Gup" into "Grup" and leaves the caret at 2,
    // inside the word. An update that set the text anew would move it to the end.
    group->setCursorPosition(1);
    QTest::keyClicks(group, u"r"_s);
    QCOMPARE(itemOf(u"Alpha.2001.mkv"_s).overrides.value(MediaField::gruppo), u"Grup"_s);

    // A reading of this file, one of another, and the delayed recompute they schedule.
    QSignalSpy recomputed(m_model.get(), &AppModel::recomputed);
    m_model->applyProbeResult(id, fullHDResult(), std::nullopt);
    m_model->applyProbeResult(idOf(u"Beta.2002.mkv"_s), std::nullopt, u"boom"_s);
    QCOMPARE(fieldOf(m_view, MediaField::risoluzione)->text(), u"1080p"_s);
    // The delayed recompute comes from the event loop, so the checks below run after both the
    // immediate updates and the late one.
    QVERIFY(recomputed.wait());

    // The same pointer as before: the editor was kept, not replaced by one with the same name.
    QCOMPARE(fieldOf(m_view, MediaField::gruppo), group);
    QCOMPARE(QApplication::focusWidget(), group);
    QCOMPARE(group->text(), u"Grup"_s);
    QCOMPARE(group->cursorPosition(), 2);
    QCOMPARE(scroll->value(), scrolled);
    // Typed at caret 2, the "o" makes "Group". At the end of the text it would have made "Grupo".
    QTest::keyClicks(group, u"o"_s);
    QCOMPARE(group->text(), u"Group"_s);
    QCOMPARE(itemOf(u"Alpha.2001.mkv"_s).overrides.value(MediaField::gruppo), u"Group"_s);
    QCOMPARE(scroll->value(), scrolled);
}

// Makes a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestInspector)
#include "tst_inspector.moc"
