#include "appmodel.h"
#include "contentview.h"
#include "releasefolder.h"
#include "templatebar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Sends one key to a widget and lets the window handle everything it caused, as between two
// keystrokes of a user: the pattern is stored, every name recomputed, the rows redrawn.
void type(QWidget* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// A keystroke in the pattern field of the real window holding 10,000 files: the time until the
// window has handled it, including the repaint of the visible rows.
void keystrokeInPatternField(benchmark::State& state)
{
    const ReleaseFolder& folder = sharedFolder(state.range(0));
    ModelFixture fixture;
    fixture.settings().setTemplateEditor(u"text"_s);
    const std::unique_ptr<AppModel> model = fixture.makeModel();
    addAndWait(*model, {folder.path()});
    ContentView window(model.get(), &fixture.settings());
    window.resize(1320, 840);
    window.show();
    QApplication::processEvents();
    QPlainTextEdit* field = window.templateBar()->patternField();
    field->setFocus();
    field->moveCursor(QTextCursor::End);
    window.table()->selectRow(42);
    QApplication::processEvents();

    bool adding = true;
    for (auto _ : state) {
        if (adding)
            type(field, Qt::Key_X, u"x"_s);
        else
            type(field, Qt::Key_Backspace, QString());
        window.repaint();
        adding = !adding;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(model->items().size()));
}
BENCHMARK(keystrokeInPatternField)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
