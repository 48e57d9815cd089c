// SPDX-License-Identifier: GPL-3.0-or-later

#include "contentview.h"

#include "appmodel.h"
#include "appstyle.h"
#include "batchprogress.h"
#include "filedrops.h"
#include "historyview.h"
#include "icons.h"
#include "inspectorview.h"
#include "itemtablemodel.h"
#include "namecellview.h"
#include "platform/desktop.h"
#include "probebanner.h"
#include "recoveryprompt.h"
#include "settingsstore.h"
#include "statusview.h"
#include "templatebar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the main window around one AppModel and keeps the two in step. Actions, drops, menus and
// dialogs call the model; its signals bring back refresh, updateProgress and showMessage, which
// read what they show from the model instead of storing it. Signals that come in bursts go through
// scheduleRefresh, which folds them into one refresh. The constructor sets up the table first,
// since later steps use it, and ends by calling the three methods once for the starting state.
// Sizes are restored from the settings and saved on closing and quitting.
QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    return line;
}

// Column widths: minimum, ideal and maximum (0: none).
struct ColumnWidth
{
    int minimum;
    int ideal;
    int maximum;
};
constexpr ColumnWidth statusWidth{120, 150, 320};
constexpr ColumnWidth currentNameWidth{160, 300, 0};

// The side panel's range of widths, and where it starts.
constexpr int inspectorMinimumWidth = 260;
constexpr int inspectorIdealWidth = 300;
constexpr int inspectorMaximumWidth = 420;

// The minimum wins over the maximum, and a maximum of 0 sets no upper limit: the status column
// turns 500 into 320 and 80 into 120, while the current name keeps 500.
int boundedWidth(int width, ColumnWidth limits)
{
    return std::max(limits.minimum, limits.maximum > 0 ? std::min(width, limits.maximum) : width);
}

// Whether Tab stops at a widget, as Qt's own keyboard order decides it.
bool takesTabFocus(const QWidget* widget, const QWidget* window)
{
    // The focus policies contain one another as bits, hence the mask. A widget with a proxy is
    // left out because its focus goes to the proxy, and the last test leaves out the widgets of
    // dialogs, which are children of this window but have a window of their own.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy()
        && widget->isVisibleTo(window) && widget->isEnabled() && widget->window() == window;
}

} // namespace

// The widgets created without a parent get one when a layout or the splitter takes them in, so
// each has to be placed further down. settings may be null: the template bar and the restoring and
// saving of sizes are then left out.
ContentView::ContentView(AppModel* model, SettingsStore* settings, QWidget* parent)
    : QMainWindow(parent)
    , m_model(model)
    , m_settings(settings)
    , m_tableModel(new ItemTableModel(model, this))
    , m_table(new QTableView)
    , m_statusView(new StatusView(this))
    , m_nameCellView(new NameCellView(this))
    , m_inspectorView(new InspectorView(model))
    , m_splitter(new QSplitter(Qt::Horizontal, this))
    , m_topArea(new QVBoxLayout)
    , m_banner(new ProbeBanner(model, Desktop::ffmpegInstallCommand()))
    , m_summary(new QLabel)
    , m_addingProgress(new QLabel)
    , m_cancelAdding(new QPushButton(tr("Annulla")))
    , m_probeProgress(new QLabel)
    , m_probePath(new QLabel)
    , m_spinner(new QTimer(this))
    , m_batchProgress(new BatchProgress(model, this))
    , m_recoveryPrompt(new RecoveryPrompt(model, this))
{
    setWindowTitle(tr("Tramello"));
    setAcceptDrops(true);
    // Files dropped on any part of the window come here.
    new FileDrops(this);
    // restoreHabits also enlarges a stored size to this minimum.
    setMinimumSize(1040, 720);
    resize(1320, 840);

    m_table->setObjectName(QStringLiteral("fileTable"));
    m_table->setAccessibleName(tr("File"));
    m_table->setModel(m_tableModel);
    // The table does not take ownership of its delegates; they belong to the window.
    m_table->setItemDelegateForColumn(ItemTableModel::statusColumn, m_statusView);
    m_table->setItemDelegateForColumn(ItemTableModel::currentNameColumn, m_nameCellView);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next part of the window; the arrow keys move within it.
    m_table->setTabKeyNavigation(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setWordWrap(false);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->setSortingEnabled(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A row is a line of text plus 10 pixels, and at least 24: a text height of 12 gives 24, one
    // of 18 gives 28.
    m_table->verticalHeader()->setDefaultSectionSize(std::max(24, fontMetrics().height() + 10));
    QHeaderView* header = m_table->horizontalHeader();
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header has a single minimum for all its sections, so it gets the smaller one, 120; the
    // 160 of the current name is enforced by the handler below.
    header->setMinimumSectionSize(statusWidth.minimum);
    header->setStretchLastSection(true);
    header->resizeSection(ItemTableModel::statusColumn, statusWidth.ideal);
    header->resizeSection(ItemTableModel::currentNameColumn, currentNameWidth.ideal);
    // resizeSection sends this signal again from inside the handler. The second time the size is
    // already within its limits, so the exchange ends there: a status column dragged to 500 goes
    // to 320 in one more pass.
    connect(header, &QHeaderView::sectionResized, this, [header](int section, int, int size) {
        const ColumnWidth limits = section == ItemTableModel::statusColumn ? statusWidth : currentNameWidth;
        // The choice above gives the limits of the current name to whatever is not the status
        // column, so the new name has to leave before they are applied.
        if (section == ItemTableModel::newNameColumn)
            return;
        const int bounded = boundedWidth(size, limits);
        if (bounded != size)
            header->resizeSection(section, bounded);
    });
    connect(m_table, &QWidget::customContextMenuRequested, this, &ContentView::showContextMenu);
    // The selection model is created by setModel, so this connection must come after it, and a
    // different model would need the connection made again.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_inspectorView->setSelection(selection());
        refresh();
    });

    m_emptyState = buildEmptyState();
    // Installed once m_emptyState exists, because the filter repositions it whenever the viewport
    // is resized.
    m_table->viewport()->installEventFilter(this);

    auto* statusLine = new QWidget;
    statusLine->setObjectName(QStringLiteral("statusLine"));
    auto* statusLayout = new QHBoxLayout(statusLine);
    statusLayout->setContentsMargins(12, 6, 12, 6);
    for (QLabel* label : {m_summary, m_addingProgress, m_probeProgress, m_probePath}) {
        label->setFont(AppStyle::callout());
        QPalette dimmed = label->palette();
        dimmed.setColor(QPalette::WindowText, AppStyle::secondary(palette()));
        label->setPalette(dimmed);
    }
    m_summary->setObjectName(QStringLiteral("summary"));
    m_probePath->setObjectName(QStringLiteral("probePath"));
    m_probePath->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_addingProgress->setObjectName(QStringLiteral("addingProgress"));
    m_probeProgress->setObjectName(QStringLiteral("probeProgress"));
    m_cancelAdding->setObjectName(QStringLiteral("cancelAdding"));
    m_cancelAdding->setAccessibleName(tr("Annulla l'aggiunta"));
    m_cancelAdding->setToolTip(tr("Annulla l'aggiunta: l'elenco resta com'era"));
    m_cancelAdding->setFont(AppStyle::callout());
    m_cancelAdding->setFlat(true);
    m_cancelAdding->setCursor(Qt::PointingHandCursor);
    connect(m_cancelAdding, &QPushButton::clicked, m_model, &AppModel::cancelAdding);
    statusLayout->addWidget(m_summary);
    statusLayout->addSpacing(12);
    statusLayout->addWidget(m_addingProgress);
    statusLayout->addWidget(m_cancelAdding);
    statusLayout->addStretch(1);
    statusLayout->addWidget(m_probeProgress);
    statusLayout->addSpacing(12);
    statusLayout->addWidget(m_probePath);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_topArea->setContentsMargins(0, 0, 0, 0);
    m_topArea->setSpacing(0);
    column->addLayout(m_topArea);
    // Without settings there is no template bar; keyboardOrder allows for its absence.
    if (settings) {
        m_templateBar = new TemplateBar(model, settings, content);
        m_topArea->addWidget(m_templateBar);
        m_topArea->addWidget(divider(content));
    }
    column->addWidget(m_banner);
    // Kept in a member because refresh shows and hides it together with the banner.
    m_bannerDivider = divider(content);
    column->addWidget(m_bannerDivider);
    // The table alone has a stretch factor, so it takes the height that the other rows leave.
    column->addWidget(m_table, 1);
    column->addWidget(divider(content));
    column->addWidget(statusLine);

    auto* inspectorPanel = new QWidget;
    inspectorPanel->setObjectName(QStringLiteral("inspectorPanel"));
    auto* inspectorLayout = new QVBoxLayout(inspectorPanel);
    inspectorLayout->setContentsMargins(0, 0, 0, 0);
    inspectorLayout->addWidget(m_inspectorView);
    inspectorPanel->setMinimumWidth(inspectorMinimumWidth);
    inspectorPanel->setMaximumWidth(inspectorMaximumWidth);
    m_splitter->addWidget(content);
    m_splitter->addWidget(inspectorPanel);
    // Neither side can be dragged shut. The panel is hidden through setShowInspector, which keeps
    // the state of the toolbar button true to it.
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    // Extra width goes to the list when the window grows; the panel keeps its own.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    // With the default width of 1320 this gives 1020 to the list and 300 to the panel.
    m_splitter->setSizes({width() - inspectorIdealWidth, inspectorIdealWidth});
    setCentralWidget(m_splitter);

    // The actions come first: the toolbar places them, and the focus handler and refresh enable
    // and disable them.
    buildActions();
    buildToolbar();
    if (m_settings) {
        // Runs after the header and the splitter are set up, since it replaces their starting
        // sizes.
        restoreHabits();
        // A quit that does not go through closeEvent saves the sizes this way.
        connect(qApp, &QCoreApplication::aboutToQuit, this, &ContentView::saveHabits);
    }
    // The delete command follows the focus: it is the table's alone. The menu bar takes the keyboard
    // while its menus are walked, and the focus leaves the window with it: the table stays the
    // place the user works in meanwhile.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // A null widget means that the application lost the focus, and a different window is a
        // dialog or the like. In both cases m_tableFocused keeps its last value.
        if (!now || qobject_cast<QMenuBar*>(now) || now->window() != this)
            return;
        m_tableFocused = now == m_table;
        m_delete->setEnabled(m_tableFocused && m_table->selectionModel()->hasSelection());
    });

    // Only the interval is set here: refresh starts the timer while probes are running and stops
    // it afterwards.
    m_spinner->setInterval(80);
    connect(m_spinner, &QTimer::timeout, this, &ContentView::tickSpinner);

    // Every command ends with a recompute, which brings the buttons and the status line up to date
    // at once; changes between recomputes (probe results arriving) are gathered into one redraw.
    connect(m_model, &AppModel::recomputed, this, &ContentView::refresh);
    connect(m_model, &AppModel::itemsChanged, this, &ContentView::scheduleRefresh);
    connect(m_model, &AppModel::pendingNamesChanged, this, &ContentView::scheduleRefresh);
    connect(m_model, &AppModel::lastBatchChanged, this, &ContentView::scheduleRefresh);
    connect(m_model, &AppModel::skippedNamesChanged, this, &ContentView::scheduleRefresh);
    connect(m_model, &AppModel::ffprobeURLChanged, this, &ContentView::refresh);
    connect(m_model, &AppModel::messageChanged, this, &ContentView::showMessage);
    connect(m_model, &AppModel::addingChanged, this, &ContentView::updateProgress);
    connect(m_model, &AppModel::probeProgressChanged, this, &ContentView::updateProgress);
    // updateProgress writes the text at once; the refresh is needed as well, because it starts and
    // stops the spinner by the number of probes.
    connect(m_model, &AppModel::probeProgressChanged, this, &ContentView::scheduleRefresh);
    // Both ends of a batch change batchRunning, on which the undo and rename commands depend.
    connect(m_model, &AppModel::batchStarted, this, &ContentView::refresh);
    connect(m_model, &AppModel::batchFinished, this, &ContentView::refresh);
    // The signals tell of changes from now on. These calls pick up what the model already holds,
    // such as a message set before the window existed.
    refresh();
    updateProgress();
    showMessage();
}

// Creates the commands, owned by the window; the toolbar and the table merely refer to them. Those
// that depend on the list or on a batch get their enabled state from refresh.
void ContentView::buildActions()
{
    m_add = new QAction(Icons::icon(u"plus"), tr("Aggiungi"), this);
    m_add->setToolTip(tr("Aggiungi file o cartelle"));
    connect(m_add, &QAction::triggered, m_model, &AppModel::chooseFiles);

    m_remove = new QAction(Icons::icon(u"minus"), tr("Togli"), this);
    m_remove->setToolTip(tr("Togli dall'elenco i file selezionati, senza cancellarli"));
    connect(m_remove, &QAction::triggered, this, [this] { removeFromList(selection()); });

    m_clear = new QAction(Icons::icon(u"xmark.circle"), tr("Svuota"), this);
    m_clear->setToolTip(tr("Svuota l'elenco, senza cancellare i file"));
    connect(m_clear, &QAction::triggered, this, [this] {
        m_model->setItems({});
        m_table->clearSelection();
    });

    m_undo = new QAction(Icons::icon(u"arrow.uturn.backward"), tr("Annulla rinomina"), this);
    m_undo->setToolTip(tr("Riporta i file dell'ultima rinomina al nome di prima"));
    // In a text field the same keys undo the typing: the field takes them first.
    m_undo->setShortcut(QKeySequence::Undo);
    connect(m_undo, &QAction::triggered, m_model, &AppModel::undoLastBatch);

    m_renameSelected = new QAction(Icons::icon(u"pencil"), tr("Rinomina selezionati"), this);
    // F2 renames on every desktop; the shortcuts show in the menus, as the buttons have no tooltip.
    m_renameSelected->setShortcut(QKeySequence(Qt::Key_F2));
    // The selection is read when the command is given, so the action needs no update when the
    // selection changes.
    connect(m_renameSelected, &QAction::triggered, this, [this] { m_model->renameItems(selection()); });

    m_renameAll = new QAction(Icons::icon(u"checkmark.circle"), tr("Rinomina tutti"), this);
    m_renameAll->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    connect(m_renameAll, &QAction::triggered, this, &ContentView::renameAllClicked);

    m_inspector = new QAction(Icons::icon(u"sidebar.trailing"), tr("Dettagli"), this);
    m_inspector->setToolTip(tr("Mostra o nascondi i dettagli del file selezionato"));
    m_inspector->setCheckable(true);
    // setChecked sends toggled but not triggered, so neither this call nor the one in
    // setShowInspector runs the handler below.
    m_inspector->setChecked(true);
    // m_showInspector decides, not the check mark that the click has just flipped;
    // setShowInspector then sets the mark to match.
    connect(m_inspector, &QAction::triggered, this, [this] { setShowInspector(!m_showInspector); });

    // The delete command works on the table only: in a text field the key deletes text, and from
    // the menu it acts only while the table has the focus. It takes files off the list, no more.
    m_delete = new QAction(tr("Togli dall'elenco"), this);
    m_delete->setShortcut(QKeySequence::Delete);
    // This context is measured from the widget that an action is added to, so the addAction call
    // below is what ties the key to the table.
    m_delete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(m_delete, &QAction::triggered, this, [this] {
        if (m_tableFocused)
            removeFromList(selection());
    });
    m_table->addAction(m_delete);

    m_history = new QAction(tr("Cronologia…"), this);
    m_history->setToolTip(tr("Le ultime rinomine, da annullare anche dopo aver chiuso l'app"));
    connect(m_history, &QAction::triggered, this, [this] {
        // Built when there is none yet. One that is already open behind the main window is brought
        // to the front by the calls below.
        if (!m_historyView)
            m_historyView = new HistoryView(m_model, this);
        m_historyView->show();
        m_historyView->raise();
        m_historyView->activateWindow();
    });
}

void ContentView::offerRecovery()
{
    m_recoveryPrompt->offer();
}

void ContentView::buildToolbar()
{
    auto* toolbar = addToolBar(tr("Barra degli strumenti"));
    toolbar->setObjectName(QStringLiteral("toolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    // Otherwise the main window's own context menu would come up here and offer to hide the
    // toolbar.
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    toolbar->setIconSize(QSize(18, 18));
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->addAction(m_add);
    toolbar->addAction(m_remove);
    toolbar->addAction(m_clear);
    auto* spacer = new QWidget(toolbar);
    // The expanding spacer pushes undo, the rename commands and the inspector button to the far
    // end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);
    toolbar->addAction(m_undo);
    toolbar->addAction(m_renameSelected);
    toolbar->addAction(m_renameAll);
    toolbar->addAction(m_inspector);
    for (QAction* action : {m_add, m_remove, m_clear, m_undo, m_renameSelected, m_renameAll, m_inspector}) {
        // The toolbar makes a QToolButton for a plain action, so the cast holds for this list; the
        // spacer is a widget of another kind and is not in it.
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
        button->setAccessibleName(action->text());
        if (action == m_renameSelected || action == m_renameAll) {
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            // Their label says it all: no tooltip repeats it (the button takes its action's
            // text as tooltip at every change of the action).
            button->setToolTip(QString());
            // From here on eventFilter clears the tooltip whenever the action sets it again.
            button->installEventFilter(this);
        }
    }
}

QWidget* ContentView::buildEmptyState()
{
    // A child of the viewport and part of no layout, so it lies over the empty table and
    // placeEmptyState has to position it by hand.
    auto* empty = new QWidget(m_table->viewport());
    empty->setObjectName(QStringLiteral("fileListEmptyState"));
    auto* layout = new QVBoxLayout(empty);
    layout->setSpacing(8);
    auto* icon = new QLabel(empty);
    // 48 is one of the sides that tinted renders, as is 96 for a screen of twice the density, so
    // the drawing need not be scaled.
    icon->setPixmap(Icons::tinted(u"film.stack", AppStyle::secondary(palette())).pixmap(48, 48));
    icon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("Nessun video"), empty);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* description = new QLabel(tr("Trascina qui i video o le cartelle che li contengono."), empty);
    description->setAlignment(Qt::AlignCenter);
    description->setWordWrap(true);
    // Wide enough for the sentence on one line in every language, narrow enough to wrap in a small window.
    description->setMinimumWidth(std::min(520, description->fontMetrics().horizontalAdvance(description->text()) + 8));
    QPalette dimmed = description->palette();
    dimmed.setColor(QPalette::WindowText, AppStyle::secondary(palette()));
    description->setPalette(dimmed);
    auto* add = new QPushButton(tr("Aggiungi…"), empty);
    add->setObjectName(QStringLiteral("emptyAdd"));
    add->setAccessibleName(add->text());
    connect(add, &QPushButton::clicked, m_model, &AppModel::chooseFiles);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(description);
    layout->addWidget(add, 0, Qt::AlignHCenter);
    return empty;
}

// Returns ids rather than row numbers, because an id still names the same file after rows have
// been added or removed.
QSet<QUuid> ContentView::selection() const
{
    QSet<QUuid> ids;
    // A row counts as selected when all its columns are, which the SelectRows behaviour takes care
    // of, and it yields one index.
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    ids.reserve(rows.size());
    for (const QModelIndex& row : rows)
        ids.insert(m_tableModel->idAt(row.row()));
    return ids;
}

// Sets the flag, the check mark and the panel together; changing one of them elsewhere would leave
// the other two behind. The panel is the second widget of the splitter.
void ContentView::setShowInspector(bool shown)
{
    m_showInspector = shown;
    m_inspector->setChecked(shown);
    m_splitter->widget(1)->setVisible(shown);
}

// Joins the counts with middle dots. Conflicts and skipped names appear only above zero, the files
// to rename even at zero: 12 files with 3 ready and 1 in conflict read "12 file · 3 da rinominare
// · 1 in conflitto".
QString ContentView::summary(int ready) const
{
    const auto count = static_cast<int>(m_model->items().size());
    QString text = tr("%n file", nullptr, count);
    // The counts of another template are not shown while those of this one are worked out.
    if (m_model->namesPending())
        text += u" \u00B7 " + QCoreApplication::translate("StatusView", "In calcolo…");
    else
        text += u" \u00B7 " + tr("%n da rinominare", nullptr, ready);
    if (const int conflicts = m_model->conflictCount(); conflicts > 0 && !m_model->namesPending())
        text += u" \u00B7 " + tr("%n in conflitto", nullptr, conflicts);
    // Shown even while names are pending, unlike the conflicts.
    if (const auto skipped = static_cast<int>(m_model->skippedNames()); skipped > 0)
        text += u" \u00B7 " + tr("nomi saltati perché non sono UTF-8 valido: %n", nullptr, skipped);
    return text;
}

void ContentView::updateProgress()
{
    const AppModel::AddingProgress adding = m_model->addingProgress();
    const auto found = static_cast<int>(adding.found);
    // Three cases: no text while nothing is being added, then one wording for the search and
    // another once reading is set, both with the same count.
    m_addingProgress->setText(!adding.active ? QString()
            : adding.reading                 ? tr("Aggiunta di %n file…", nullptr, found)
                                             : tr("Ricerca dei video: %n trovati", nullptr, found));
    m_addingProgress->setVisible(adding.active);
    m_cancelAdding->setVisible(adding.active);

    const auto total = static_cast<int>(m_model->probesTotal());
    // tr fills in %n with the total, which also selects the plural form, and arg then fills in %1:
    // 3 done of 12 read "3 di 12 file letti".
    m_probeProgress->setText(
        total > 0 ? tr("%1 di %n file letti", nullptr, total).arg(m_model->probesDone()) : QString());
    m_probeProgress->setVisible(total > 0);
}

// The menu acts on the whole selection if the clicked row belongs to it, otherwise on that row
// alone. A click outside the rows leaves ids empty.
void ContentView::showContextMenu(const QPoint& position)
{
    const QModelIndex clicked = m_table->indexAt(position);
    QSet<QUuid> ids;
    if (clicked.isValid()) {
        if (m_table->selectionModel()->isRowSelected(clicked.row(), {}))
            ids = selection();
        else
            ids.insert(m_tableModel->idAt(clicked.row()));
    }
    QMenu menu(this);
    // The ids are captured by value, so the commands keep to the files of the click even if the
    // selection changes while the menu is open.
    QAction* rename = menu.addAction(tr("Rinomina"), this, [this, ids] { m_model->renameItems(ids); });
    // Worked out once, as the menu opens; refresh does not reach this action.
    rename->setEnabled(!m_model->batchRunning() && mayRename(ids));
    menu.addAction(tr("Mostra nella cartella"), this, [this, ids] { m_model->revealInFinder(ids); });
    menu.addSeparator();
    menu.addAction(tr("Togli dall'elenco"), this, [this, ids] { removeFromList(ids); });
    // A table reports the position in the coordinates of its viewport, so it is mapped from there.
    // exec returns after the menu has closed, which lets the menu live on the stack.
    menu.exec(m_table->viewport()->mapToGlobal(position));
}

// Shared by the toolbar button, the delete command and the context menu.
void ContentView::removeFromList(const QSet<QUuid>& ids)
{
    // Removing the rows takes them out of the table's selection too.
    m_model->removeItems(ids);
}

// refresh asks this for the selection and the context menu for its own ids, so both follow one
// rule. A running batch is not considered here: the callers test for it themselves.
bool ContentView::mayRename(const QSet<QUuid>& ids) const
{
    // While the statuses are pending, the command waits for them when it is given.
    return m_model->namesPending() ? !ids.isEmpty() : m_model->readyCountIn(ids) > 0;
}

void ContentView::renameAllClicked()
{
    // The count asked about is that of the current template.
    m_model->waitForRecompute();
    // The question is asked from two ready files on; with one or none the model is called
    // directly.
    if (m_model->readyCount() < 2) {
        m_model->renameAll();
        return;
    }
    // open returns at once and m_confirmation stays set until the box is finished, so this keeps a
    // second box from being made meanwhile.
    if (m_confirmation)
        return;
    m_confirmation = new QMessageBox(this);
    m_confirmation->setObjectName(QStringLiteral("renameAllConfirmation"));
    m_confirmation->setIcon(QMessageBox::Question);
    m_confirmation->setWindowTitle(tr("Tramello"));
    m_confirmation->setInformativeText(tr("Finché l'app resta aperta puoi tornare indietro con «Annulla rinomina»."));
    // The label stays empty here: updateConfirmation writes it, with the count, and finds the
    // button again by its object name.
    QPushButton* confirm = m_confirmation->addButton(QString(), QMessageBox::AcceptRole);
    confirm->setObjectName(QStringLiteral("confirmRenameAll"));
    QPushButton* cancel = m_confirmation->addButton(tr("Annulla"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelRenameAll"));
    m_confirmation->setDefaultButton(confirm);
    m_confirmation->setEscapeButton(cancel);
    updateConfirmation();
    // The buttons are custom ones, whose result code is no standard answer, so the clicked button
    // itself is compared. Escape counts as cancel through setEscapeButton.
    connect(m_confirmation, &QMessageBox::finished, this, [this, confirm] {
        const bool confirmed = m_confirmation->clickedButton() == confirm;
        // Deleted later, since this code runs inside a signal of the box itself.
        m_confirmation->deleteLater();
        // Cleared before renameAll, so that a refresh set off by the batch does not write to the
        // finished box.
        m_confirmation = nullptr;
        if (confirmed)
            m_model->renameAll();
    });
    m_confirmation->open();
}

// Runs when the box is built and again at each refresh, because the number of ready files can
// change while the question is open.
void ContentView::updateConfirmation()
{
    // The count stays that of the last plan until the pending one lands.
    if (!m_confirmation || m_model->namesPending())
        return;
    const int ready = m_model->readyCount();
    m_confirmation->setText(tr("Rinominare %n file?", nullptr, ready));
    if (auto* confirm = m_confirmation->findChild<QPushButton*>(QStringLiteral("confirmRenameAll")))
        confirm->setText(tr("Rinomina %n file", nullptr, ready));
}

// Mirrors the model's message in a single alert: a message opens it or replaces the text of the
// open one, and no message closes it.
void ContentView::showMessage()
{
    const std::optional<QString>& message = m_model->message();
    if (!message) {
        // done sends finished, whose handler clears m_alert and the message. If that leads back
        // here, m_alert is already null and nothing more happens.
        if (m_alert)
            m_alert->done(QMessageBox::Ok);
        return;
    }
    if (!m_alert) {
        m_alert = new QMessageBox(this);
        m_alert->setObjectName(QStringLiteral("messageAlert"));
        m_alert->setWindowTitle(tr("Tramello"));
        QPushButton* ok = m_alert->addButton(tr("OK"), QMessageBox::AcceptRole);
        m_alert->setDefaultButton(ok);
        m_alert->setEscapeButton(ok);
        connect(m_alert, &QMessageBox::finished, this, [this] {
            m_alert->deleteLater();
            // Cleared before setMessage, because messageChanged calls showMessage, which would
            // otherwise call done on the box that is closing.
            m_alert = nullptr;
            m_model->setMessage(std::nullopt);
        });
        m_alert->setText(*message);
        m_alert->open();
        return;
    }
    m_alert->setText(*message);
}

void ContentView::scheduleRefresh()
{
    // A burst of changes (probe results, a recompute) redraws the window's chrome once.
    if (m_refreshScheduled)
        return;
    // refresh resets this as its first step, so a change that arrives during a refresh schedules
    // another.
    m_refreshScheduled = true;
    // The zero timeout waits for control to return to the event loop, so the changes made until
    // then share this call. With the window as context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, this, &ContentView::refresh);
}

// Reads everything anew from the model, so it may run at any time and as often as needed.
void ContentView::refresh()
{
    // A direct call does not cancel one already scheduled; that one simply repeats the work.
    m_refreshScheduled = false;
    const bool empty = m_model->items().isEmpty();
    const QSet<QUuid> selected = selection();
    m_remove->setEnabled(!selected.isEmpty());
    // The toolbar button needs a selection, the delete command the table's focus as well.
    m_delete->setEnabled(!selected.isEmpty() && m_tableFocused);
    m_clear->setEnabled(!empty);
    // One batch at a time: while one runs, the list waits for its results.
    const bool idle = !m_model->batchRunning();
    m_undo->setEnabled(idle && !m_model->lastBatch().isEmpty());
    m_renameSelected->setEnabled(idle && mayRename(selected));
    const int ready = m_model->readyCount();
    // While names are pending the ready count is not that of the current template, so a list with
    // files is enough; renameAllClicked waits for the real count.
    m_renameAll->setEnabled(idle && (m_model->namesPending() ? !empty : ready > 0));

    const bool probeMissing = !m_model->ffprobeURL();
    m_banner->setVisible(probeMissing);
    m_bannerDivider->setVisible(probeMissing);
    m_summary->setText(summary(ready));
    // The condition also keeps an empty ffprobeURL from being dereferenced.
    m_probePath->setText(probeMissing ? QString() : tr("Dati tecnici letti con %1").arg(*m_model->ffprobeURL()));
    m_probePath->setVisible(!probeMissing);

    m_emptyState->setVisible(empty);
    // Comes after setVisible, because placeEmptyState skips a hidden widget.
    placeEmptyState();
    // Every pending file is in a probe that is counted.
    const bool pending = m_model->probesTotal() > 0;
    // Calling start on a running timer restarts its interval: with refreshes less than 80 ms apart
    // the spinner would stand still.
    if (pending && !m_spinner->isActive())
        m_spinner->start();
    else if (!pending)
        m_spinner->stop();
    updateConfirmation();
}

void ContentView::placeEmptyState()
{
    // Inside a window not yet shown nothing is visible, so the constructor's refresh stops here
    // and the one in showEvent does the first placing.
    if (!m_emptyState->isVisible())
        return;
    // The preferred size, cut down to the viewport when that is smaller.
    const QSize size = m_emptyState->sizeHint().boundedTo(m_table->viewport()->size());
    m_emptyState->setGeometry(
        QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, size, m_table->viewport()->rect()));
}

// Serves two kinds of object: the table's viewport, for its size, and the two labelled toolbar
// buttons, for their tooltips.
bool ContentView::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not consumed, so the table still handles its own resize.
    if (watched == m_table->viewport() && event->type() == QEvent::Resize)
        placeEmptyState();
    if (auto* button = qobject_cast<QToolButton*>(watched);
        button && (button->defaultAction() == m_renameSelected || button->defaultAction() == m_renameAll)) {
        // setToolTip sends another ToolTipChange; the text is empty by then, which ends the
        // recursion.
        if (event->type() == QEvent::ToolTipChange && !button->toolTip().isEmpty())
            button->setToolTip(QString());
        // Returning true consumes the request, so no tooltip appears.
        if (event->type() == QEvent::ToolTip)
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Lists the widgets where Tab stops: template bar, banner, table and inspector, then whatever lies
// outside them, such as the button that cancels adding.
QList<QWidget*> ContentView::keyboardOrder() const
{
    // The parts in the order they are seen; within each, the order Qt keeps for its widgets.
    QList<QWidget*> parts;
    if (m_templateBar)
        parts.append(m_templateBar);
    parts.append(m_banner);
    parts.append(m_table);
    parts.append(m_splitter->widget(1));
    // One list more than there are parts: a widget that belongs to none ends the search below with
    // part equal to parts.size() and lands in the last one.
    QList<QList<QWidget*>> stops(parts.size() + 1);
    // The focus chain is a ring, so the walk is over when it comes back to the window.
    for (QWidget* widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain()) {
        if (!takesTabFocus(widget, this))
            continue;
        qsizetype part = 0;
        while (part < parts.size() && widget != parts.at(part) && !parts.at(part)->isAncestorOf(widget))
            ++part;
        stops[part].append(widget);
    }
    QList<QWidget*> order;
    for (const QList<QWidget*>& part : std::as_const(stops))
        order.append(part);
    return order;
}

// Puts keyboardOrder in the place of Qt's own order for Tab and Shift+Tab; the base class steps in
// when there is nowhere to stop.
bool ContentView::focusNextPrevChild(bool next)
{
    const QList<QWidget*> order = keyboardOrder();
    if (order.isEmpty())
        return QMainWindow::focusNextPrevChild(next);
    const auto count = order.size();
    const qsizetype current = order.indexOf(QApplication::focusWidget());
    // Going back adds count - 1 instead of subtracting 1, so the value is not negative before the
    // modulo. With 5 stops, back from 0 gives (0 + 4) % 5 = 4, and forward from 4 gives 5 % 5 = 0.
    // A focus outside the order enters at the first stop, or at the last when going back.
    const qsizetype target = current < 0 ? (next ? 0 : count - 1) : (current + (next ? 1 : count - 1)) % count;
    QWidget* widget = order.at(target);
    widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // A field further down the inspector is scrolled into view.
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // The climb goes on past the first scroll area, so nested ones are all scrolled.
        if (auto* scrollArea = qobject_cast<QScrollArea*>(parent))
            scrollArea->ensureWidgetVisible(widget);
    }
    return true;
}

// The delegate holds the spinner's step for the whole column, so advancing it once and repainting
// that column is enough; the model is not touched.
void ContentView::tickSpinner()
{
    m_statusView->advance();
    // Given in viewport coordinates, so it follows horizontal scrolling.
    const int left = m_table->columnViewportPosition(ItemTableModel::statusColumn);
    m_table->viewport()->update(
        QRect(left, 0, m_table->columnWidth(ItemTableModel::statusColumn), m_table->viewport()->height()));
}

void ContentView::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag has to be accepted on entry for the moves and the drop to be delivered. One without
    // usable locations is left unaccepted.
    if (!FileDrops::locations(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ContentView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!FileDrops::locations(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void ContentView::dropEvent(QDropEvent* event)
{
    // The locations are read again from the drop itself, since nothing is kept from the earlier
    // drag events.
    const QStringList paths = FileDrops::locations(event->mimeData());
    if (paths.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_model->addURLs(paths);
}

void ContentView::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The arrow keys move the selection at once.
    QTimer::singleShot(0, m_table, [this] { m_table->setFocus(Qt::OtherFocusReason); });
    refresh();
}

void ContentView::closeEvent(QCloseEvent* event)
{
    // Saved while the window is still visible, because saveHabits skips the width of an inspector
    // that is not.
    saveHabits();
    QMainWindow::closeEvent(event);
}

// One screen has to hold the whole rectangle; two sharing it do not count. A window 1320 wide at x
// = 1000 reaches 2320 and does not fit a screen of 1920.
bool ContentView::fitsAScreen(const QRect& geometry)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(
        screens.cbegin(), screens.cend(), [&](const QScreen* screen) { return screen->geometry().contains(geometry); });
}

void ContentView::restoreHabits()
{
    // A screen that was unplugged, or a smaller one: the window opens at its default size instead.
    if (const std::optional<QRect> geometry = m_settings->windowGeometry(); geometry && fitsAScreen(*geometry))
        setGeometry(QRect(geometry->topLeft(), geometry->size().expandedTo(minimumSize())));
    // Comes after setGeometry, so that leaving the maximized state returns to the restored size.
    if (m_settings->windowMaximized().value_or(false))
        setWindowState(windowState() | Qt::WindowMaximized);

    // The order is the one saveHabits writes: the status first, then the current name. A shorter
    // list is ignored.
    if (const std::optional<QList<int>> widths = m_settings->columnWidths(); widths && widths->size() >= 2) {
        QHeaderView* header = m_table->horizontalHeader();
        header->resizeSection(ItemTableModel::statusColumn, boundedWidth(widths->at(0), statusWidth));
        header->resizeSection(ItemTableModel::currentNameColumn, boundedWidth(widths->at(1), currentNameWidth));
    }
    if (const std::optional<int> stored = m_settings->inspectorWidth()) {
        // Uses the window's width, so the geometry has to be restored before. At 1320, a stored
        // 500 becomes 420 and leaves 900 to the list.
        const int inspector = std::clamp(*stored, inspectorMinimumWidth, inspectorMaximumWidth);
        m_splitter->setSizes({width() - inspector, inspector});
    }
}

// Can run twice on the way out, from closeEvent and from aboutToQuit. If the window is hidden by
// the second time, the inspector counts as hidden too and the width saved first stands.
void ContentView::saveHabits()
{
    if (!m_settings)
        return;
    // The size to come back to from a maximized window, which is kept apart.
    if (const QRect geometry = normalGeometry(); geometry.isValid())
        m_settings->setWindowGeometry(geometry);
    m_settings->setWindowMaximized(isMaximized());
    const QHeaderView* header = m_table->horizontalHeader();
    m_settings->setColumnWidths(
        {header->sectionSize(ItemTableModel::statusColumn), header->sectionSize(ItemTableModel::currentNameColumn)});
    // A hidden inspector keeps the width it had when it was last shown.
    if (const QWidget* inspector = m_splitter->widget(1); inspector->isVisible())
        m_settings->setInspectorWidth(inspector->width());
    // Comes last, so that it covers all the values set above.
    m_settings->sync();
}
