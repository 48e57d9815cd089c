// SPDX-License-Identifier: GPL-3.0-or-later

#include "inspectorview.h"

#include "appmodel.h"
#include "appstyle.h"
#include "icons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Fills a side panel with what the model knows of the selected files, and hands what is typed
// there back to the model. A new selection, a model signal or a palette change leads to refresh(),
// which looks the ids up again and writes into widgets made once by the constructor. Edits go the
// other way, through fieldEdited(); a signal that answers an edit can enter refresh() while the
// edit is still being handled, so m_typing marks the field that must be left alone. Most setters
// compare before they write, so that a refresh with nothing new disturbs neither selection nor
// caret.
constexpr int iconSize = 16;
constexpr int markWidth = 18;

enum class Tone {
    plain,
    secondary,
    orange,
    red,
};

// The switch names every tone; the invalid colour at the end is reached only by a value outside
// the enum.
QColor colorOf(Tone tone, const QPalette& palette)
{
    switch (tone) {
    case Tone::plain:
        return palette.color(QPalette::WindowText);
    case Tone::secondary:
        return AppStyle::secondary(palette);
    case Tone::orange:
        return AppStyle::orange(palette);
    case Tone::red:
        return AppStyle::red(palette);
    }
    return {};
}

// Both members point at literals, so a mark can be copied freely. The tooltip is the untranslated
// source text, or null when there is no origin to explain.
struct OriginMark
{
    QStringView symbol;
    const char* toolTip;
};

OriginMark markOf(std::optional<ValueOrigin> origin)
{
    if (!origin)
        return {u"minus", nullptr};
    switch (*origin) {
    case ValueOrigin::name:
        // Only marked for translation here: showField() passes the text to tr(), which looks it up
        // in the context "InspectorView". Another context here would leave it untranslated.
        return {u"textformat", QT_TRANSLATE_NOOP("InspectorView", "Dal nome del file")};
    case ValueOrigin::file:
        return {u"film", QT_TRANSLATE_NOOP("InspectorView", "Letto dal file con ffprobe")};
    case ValueOrigin::manual:
        return {u"pencil", QT_TRANSLATE_NOOP("InspectorView", "Scritto a mano")};
    }
    return {u"minus", nullptr};
}

// What the field shows for one file: what the user typed, as typed, before what was found.
QString currentText(const MediaItem& item, MediaField field)
{
    // The test is on the presence of the entry, not on its text: a field the user has emptied
    // stays empty and does not fall back to the value found.
    const auto typed = item.overrides.constFind(field);
    return typed != item.overrides.cend() ? *typed : item.info->value(field);
}

std::optional<ValueOrigin> originOf(const MediaItem& item, MediaField field)
{
    // Reads the origins stored with the info and not the overrides, so the pencil appears only
    // once the info itself records a manual value.
    const auto origin = item.info->origins.constFind(field);
    if (origin == item.info->origins.cend())
        return std::nullopt;
    return *origin;
}

QPixmap symbolPixmap(QStringView symbol, Tone tone, const QPalette& palette, int size, qreal ratio)
{
    // A plain symbol takes the icon as Icons gives it; the other tones need a tinted one. The size
    // is in logical pixels: 16 at a ratio of 2 asks for an image of 32 device pixels.
    const QIcon icon = tone == Tone::plain ? Icons::icon(symbol) : Icons::tinted(symbol, colorOf(tone, palette));
    return icon.pixmap(QSize(size, size), ratio);
}

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    // Setting a palette sends change events and repaints, so an equal colour is skipped. The
    // second test matters when the colour is merely inherited: without a brush of its own, the
    // widget would follow its parent's next palette.
    if (widget->palette().color(role) == color && widget->palette().isBrushSet(QPalette::Active, role))
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The rounded panel behind the rows of one section, as native grouped forms draw it.
class SectionBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& palette = this->palette();
        // A dark window is lightened by a quarter, so that the box stands out from it; a light one
        // uses the base colour of input fields.
        const QColor fill
            = AppStyle::isDark(palette) ? palette.color(QPalette::Window).lighter(125) : palette.color(QPalette::Base);
        QColor border = palette.color(QPalette::WindowText);
        border.setAlphaF(0.12f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A pen one unit wide is centred on its path, so the path is drawn half a unit inside. For
        // a box 100 wide it runs from 0.5 to 99.5, and the stroke covers 0 to 100 without being
        // cut at the edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
};

// A bold title (none when empty) over a box holding the rows.
QWidget* makeSection(const QString& title, QLayout* rows)
{
    // Returned without a parent: the layout or page it is added to takes ownership.
    auto* section = new QWidget;
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (!title.isEmpty()) {
        auto* heading = new QLabel(title);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(heading);
    }
    auto* box = new SectionBox;
    // Replaces whatever margins the caller gave the layout; only the spacing between rows is the
    // caller's to choose.
    rows->setContentsMargins(10, 8, 10, 10);
    // The box takes over the layout, and the widgets already in it become its children.
    box->setLayout(rows);
    layout->addWidget(box);
    return section;
}

} // namespace

// Read-only text that wraps anywhere, so that long names without spaces fit the panel, and that
// copies exactly what it shows (no break characters slipped in).
class InspectorView::WrappingText : public QTextEdit
{
public:
    explicit WrappingText(const QString& name, bool selectable, QWidget* parent = nullptr)
        : QTextEdit(parent)
    {
        setObjectName(name);
        setReadOnly(true);
        setUndoRedoEnabled(false);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // Without the document's own margin the text lines up with the labels around it, and the
        // measured height is that of the lines alone.
        document()->setDocumentMargin(0);
        // Lets the fill of the section box show through behind the text.
        viewport()->setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Makes layouts ask heightForWidth(), so that a name wrapping onto more lines gets a
        // taller row rather than a scroll bar, which is turned off above.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setSelectable(selectable);
    }

    // Switches everything that hints at selection together: mouse selection, focus by click,
    // context menu and cursor. The cursor goes on the viewport, which is the part lying under the
    // mouse.
    void setSelectable(bool selectable)
    {
        setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
        setFocusPolicy(selectable ? Qt::ClickFocus : Qt::NoFocus);
        setContextMenuPolicy(selectable ? Qt::DefaultContextMenu : Qt::NoContextMenu);
        viewport()->setCursor(selectable ? Qt::IBeamCursor : Qt::ArrowCursor);
    }

    void setContent(const QString& text)
    {
        // Setting the same text again would drop what the user has selected in it, and refresh()
        // passes here often.
        if (text == m_text)
            return;
        m_text = text;
        setPlainText(text);
        remeasure();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Layouts ask for the same width repeatedly, so the last answer is kept. The cache holds
        // one width only; remeasure() empties it when text or font changes.
        if (width != m_measuredWidth) {
            // Measured on a copy: the shown document keeps the layout of the width it has now.
            const std::unique_ptr<QTextDocument> copy(document()->clone());
            copy->setTextWidth(width);
            m_measuredWidth = width;
            // Rounded up, since a height of 33.2 cut to 33 would clip the last line.
            m_measuredHeight = static_cast<int>(std::ceil(copy->size().height()));
        }
        return m_measuredHeight;
    }
    QSize sizeHint() const override
    {
        // Before the first layout the widget may have no width yet; 200 stands in so that the
        // height can still be worked out.
        const int width = this->width() > 0 ? this->width() : 200;
        return {width, heightForWidth(width)};
    }
    // One line high and hardly any width: a long name must not force the panel to grow, as it can
    // wrap instead.
    QSize minimumSizeHint() const override { return {32, fontMetrics().height()}; }

protected:
    void changeEvent(QEvent* event) override
    {
        // The base class goes first, so that the text has taken the new font before its height is
        // asked for again.
        QTextEdit::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            remeasure();
    }

private:
    void remeasure()
    {
        // No real width is negative, so the next heightForWidth() is sure to measure. The layout
        // must also be told, or it would keep the old height.
        m_measuredWidth = -1;
        updateGeometry();
    }

    QString m_text;
    mutable int m_measuredWidth = -1;
    mutable int m_measuredHeight = 0;
};

// An icon beside a text, both in the colour of what the line says.
class InspectorView::IconLine : public QWidget
{
public:
    IconLine(const QString& name, const QString& accessibleName, bool selectable, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_icon(new QLabel(this))
        , m_text(new WrappingText(name, selectable, this))
    {
        m_icon->setObjectName(name + u"-icon"_s);
        // At least as tall as a line of text, so that the centred symbol sits beside the first
        // line even when the text wraps. With a line height of 20 the label is 16 by 20.
        m_icon->setFixedSize(iconSize, std::max(iconSize, fontMetrics().height()));
        m_icon->setAlignment(Qt::AlignCenter);
        m_text->setAccessibleName(accessibleName);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        layout->addWidget(m_icon, 0, Qt::AlignTop);
        layout->addWidget(m_text, 1);
    }

    void setLine(QStringView symbol, const QString& text, Tone tone, const QPalette& palette)
    {
        // Text and text colour go through setters that compare for themselves; the early return
        // below concerns only the icon.
        m_text->setContent(text);
        const QColor color = colorOf(tone, palette);
        setTextColor(m_text, QPalette::Text, color);
        // The colour is compared as well as the symbol, since a palette change alters the pixmap
        // under the same symbol. The stored colour starts out invalid, so the first call does
        // draw.
        if (symbol == m_symbol && color == m_color)
            return;
        m_symbol = symbol.toString();
        m_color = color;
        m_icon->setPixmap(symbolPixmap(symbol, tone, palette, iconSize, devicePixelRatioF()));
        // Keeps the symbol's name readable on the label, because a pixmap cannot tell which symbol
        // it came from.
        m_icon->setProperty("symbol", m_symbol);
    }
    void setSelectable(bool selectable) { m_text->setSelectable(selectable); }

private:
    QLabel* m_icon;
    WrappingText* m_text;
    QString m_symbol;
    QColor m_color;
};

InspectorView::InspectorView(AppModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    // The side panel's range; the window gives it sizeHint() to start with.
    setMinimumWidth(260);
    setMaximumWidth(420);
    // Both pages are built before any signal is connected, as the slots write straight into their
    // widgets.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(makeEmptyState());
    m_pages->addWidget(makeForm());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_model, &AppModel::itemsUpdated, this, &InspectorView::rowsUpdated);
    // The new name and the conflict line depend on whether names are pending, even when no item
    // has changed. With nothing selected the empty page is already up and needs no work.
    connect(m_model, &AppModel::pendingNamesChanged, this, [this] {
        if (!m_selection.isEmpty())
            refresh();
    });
    connect(m_model, &AppModel::itemsInserted, this, &InspectorView::rowsInserted);
    // The removed ids stay in the selection; selectedItems() skips them, and the empty page comes
    // back when none of the rest is left.
    connect(m_model, &AppModel::itemsRemoved, this, [this] {
        if (!m_selection.isEmpty())
            refresh();
    });
    connect(m_model, &AppModel::itemsReset, this, &InspectorView::refresh);
    // From here on changeEvent() may touch the widgets. The first look and content are then set by
    // hand, since a palette event that came earlier was ignored.
    m_built = true;
    showEmptyStateLook();
    refresh();
}

InspectorView::~InspectorView() = default;

void InspectorView::setSelection(const QSet<QUuid>& ids)
{
    // Ids the model does not know are kept too: they show nothing now, but rowsInserted() picks
    // them up if such items arrive.
    m_selection = ids;
    refresh();
}

QSize InspectorView::sizeHint() const
{
    // Only the width is fixed, and it has to stay within the minimum and maximum set in the
    // constructor.
    return {300, QWidget::sizeHint().height()};
}

void InspectorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Such an event can come before the pages exist, hence the flag. Refreshing from here does not
    // loop, because the colours are set on child widgets and not on this one.
    if (m_built && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        showEmptyStateLook();
        refresh();
    }
}

void InspectorView::showEmptyStateLook()
{
    // A pixmap and a colour set by hand do not follow the theme, so both are made again after each
    // palette or style change.
    m_emptyIcon->setPixmap(symbolPixmap(u"info.circle", Tone::secondary, palette(), 40, devicePixelRatioF()));
    setTextColor(m_emptyDescription, QPalette::WindowText, AppStyle::secondary(palette()));
}

QWidget* InspectorView::makeEmptyState()
{
    m_emptyState = new QWidget;
    m_emptyState->setObjectName(u"emptyState"_s);
    m_emptyIcon = new QLabel;
    m_emptyIcon->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(tr("Nessun file selezionato"));
    title->setObjectName(u"emptyStateTitle"_s);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Relative to the font in use: a title of 10 points becomes 12.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    m_emptyDescription = new QLabel(
        tr("Seleziona un file per vedere e correggere ciò che è stato rilevato, o più file per correggerli insieme."));
    m_emptyDescription->setObjectName(u"emptyStateDescription"_s);
    m_emptyDescription->setFont(AppStyle::callout());
    m_emptyDescription->setAlignment(Qt::AlignCenter);
    m_emptyDescription->setWordWrap(true);

    auto* layout = new QVBoxLayout(m_emptyState);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    // This stretch and the equal one at the end share the free height, which keeps the group
    // centred vertically.
    layout->addStretch(1);
    layout->addWidget(m_emptyIcon);
    layout->addWidget(title);
    layout->addWidget(m_emptyDescription);
    layout->addStretch(1);
    return m_emptyState;
}

QWidget* InspectorView::makeForm()
{
    auto* file = new QVBoxLayout;
    file->setSpacing(6);
    m_fileName = new WrappingText(u"fileName"_s, true);
    m_fileName->setAccessibleName(tr("Nome del file"));
    QFont nameFont = m_fileName->font();
    nameFont.setWeight(QFont::DemiBold);
    // Changing the weight changes how the name wraps; the text hears of it through its font change
    // event and drops its measured height.
    m_fileName->setFont(nameFont);
    m_newName = new IconLine(u"newName"_s, tr("Nuovo nome"), true);
    m_probeState = new IconLine(u"probeState"_s, tr("Dati tecnici"), false);
    m_problem = new IconLine(u"problem"_s, tr("Problema"), true);
    m_selectionCount = new IconLine(u"selectionCount"_s, tr("File selezionati"), false);
    m_sharedEditNote = new QLabel(tr("Ciò che scrivi in un campo vale per tutti i file selezionati."));
    m_sharedEditNote->setObjectName(u"sharedEditNote"_s);
    m_sharedEditNote->setFont(AppStyle::callout());
    m_sharedEditNote->setWordWrap(true);
    // The casts give the list a single element type; the order here is the order on screen.
    for (QWidget* widget : {static_cast<QWidget*>(m_fileName), static_cast<QWidget*>(m_newName),
             static_cast<QWidget*>(m_probeState), static_cast<QWidget*>(m_problem),
             static_cast<QWidget*>(m_selectionCount), static_cast<QWidget*>(m_sharedEditNote)})
        file->addWidget(widget);

    // The companions that move with the file: each name, and under it the name it will get.
    auto* companions = new QVBoxLayout;
    m_companions = new WrappingText(u"companions"_s, true);
    m_companions->setAccessibleName(tr("File associati"));
    companions->addWidget(m_companions);
    m_companionSection = makeSection(tr("File associati"), companions);
    m_companionSection->setObjectName(u"companionSection"_s);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(10);
    // Rows follow the order of allCases(), and fields that cannot be edited get none. The id is
    // the common ending of the three object names of a row.
    for (const MediaField field : MediaFields::allCases()) {
        if (!MediaFields::isEditable(field))
            continue;
        const QString id = MediaFields::id(field);
        auto* label = new QLabel(MediaFields::label(field));
        label->setObjectName(u"label-"_s + id);
        label->setFont(AppStyle::callout());
        auto* edit = new QLineEdit;
        edit->setObjectName(u"field-"_s + id);
        edit->setToolTip(MediaFields::help(field));
        edit->setAccessibleName(MediaFields::label(field));
        // Ties the label to its field, so that a shortcut in the label would lead there and
        // assistive tools can relate the two.
        label->setBuddy(edit);
        auto* mark = new QLabel;
        mark->setObjectName(u"origin-"_s + id);
        mark->setFixedWidth(markWidth);
        mark->setAlignment(Qt::AlignCenter);

        auto* line = new QHBoxLayout;
        line->setSpacing(4);
        line->addWidget(edit, 1);
        line->addWidget(mark);
        auto* row = new QVBoxLayout;
        row->setSpacing(3);
        row->addWidget(label);
        row->addLayout(line);
        fields->addLayout(row);

        // textEdited is sent for the user's typing only, not for setText(). With textChanged,
        // filling a field from the model would come back as an edit and be stored as an override.
        connect(edit, &QLineEdit::textEdited, this,
            [this, field, edit](const QString& text) { fieldEdited(field, edit, text); });
        // The empty symbol and invalid colour match no real mark, so the first showField() draws
        // it.
        m_rows.append({field, edit, mark, {}, {}});
    }

    m_reset = new QPushButton(tr("Ripristina i valori rilevati"));
    m_reset->setObjectName(u"resetOverrides"_s);
    m_reset->setAccessibleName(m_reset->text());
    connect(m_reset, &QPushButton::clicked, this, &InspectorView::resetSelected);
    // The button sits in a widget of its own, so that hiding it takes its margins and spacing away
    // too.
    m_resetSection = new QWidget;
    auto* reset = new QHBoxLayout(m_resetSection);
    reset->setContentsMargins(0, 4, 0, 0);
    reset->addWidget(m_reset);
    reset->addStretch(1);

    auto* content = new QWidget;
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(10, 10, 10, 12);
    page->setSpacing(14);
    page->addWidget(makeSection(tr("File"), file));
    page->addWidget(m_companionSection);
    page->addWidget(makeSection(tr("Informazioni"), fields));
    page->addWidget(m_resetSection);
    page->addStretch(1);

    m_form = new QScrollArea;
    m_form->setObjectName(u"inspectorForm"_s);
    // Tab goes from field to field and scrolls them into view: the area itself is no stop.
    m_form->setFocusPolicy(Qt::NoFocus);
    m_form->setFrameShape(QFrame::NoFrame);
    m_form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content takes the width of the visible area, which makes the texts wrap; with the
    // horizontal bar off, anything wider could not be reached.
    m_form->setWidgetResizable(true);
    m_form->setWidget(content);
    return m_form;
}

QList<const MediaItem*> InspectorView::selectedItems() const
{
    QList<qsizetype> rows;
    rows.reserve(m_selection.size());
    for (const QUuid& id : m_selection) {
        // An id may outlive its item, and a negative row means it is no longer listed.
        const qsizetype row = m_model->rowOf(id);
        if (row >= 0)
            rows.append(row);
    }
    // A set has no order of its own. Sorting gives list order, so ids found at rows 7 and 2 come
    // out as 2 and 7, and "the first item" means the same on every refresh.
    std::sort(rows.begin(), rows.end());
    QList<const MediaItem*> items;
    items.reserve(rows.size());
    for (const qsizetype row : std::as_const(rows))
        items.append(&m_model->items().at(row));
    return items;
}

void InspectorView::refresh()
{
    const QList<const MediaItem*> items = selectedItems();
    // The form keeps its last content behind the empty page; it is filled again before it is next
    // shown.
    if (items.isEmpty()) {
        m_pages->setCurrentWidget(m_emptyState);
        return;
    }
    showFileSection(items);
    for (FieldRow& row : m_rows)
        showField(row, items);
    // An override holding an empty text counts as typed, so a field that was cleared can be reset
    // as well.
    const bool typedAny
        = std::any_of(items.cbegin(), items.cend(), [](const MediaItem* item) { return !item->overrides.isEmpty(); });
    // Hiding the focused button would hand the focus on, and the scroll area would jump to it.
    if (!typedAny && m_reset->hasFocus())
        m_reset->clearFocus();
    m_resetSection->setVisible(typedAny);
    m_pages->setCurrentWidget(m_form);
}

void InspectorView::showFileSection(const QList<const MediaItem*>& items)
{
    const QPalette& palette = this->palette();
    const bool one = items.size() == 1;
    m_fileName->setVisible(one);
    m_newName->setVisible(one);
    m_probeState->setVisible(one);
    m_selectionCount->setVisible(!one);
    m_sharedEditNote->setVisible(!one);
    // Relies on the list not being empty, which refresh() has checked.
    m_companionSection->setVisible(one && !items.first()->companions.isEmpty());
    if (!one) {
        // The line speaks of one file, so a problem shown for an earlier single selection must be
        // hidden here, before the early return.
        m_problem->setVisible(false);
        m_selectionCount->setLine(
            u"doc.on.doc", tr("%n file selezionati", nullptr, static_cast<int>(items.size())), Tone::plain, palette);
        setTextColor(m_sharedEditNote, QPalette::WindowText, AppStyle::secondary(palette));
        return;
    }

    const MediaItem& item = *items.first();
    if (!item.companions.isEmpty()) {
        QStringList lines;
        for (const RenamePipeline::Companion& companion : item.companions) {
            lines.append(companion.name);
            const QString newName = m_model->companionNewName(item, companion);
            // A companion that keeps its name gets one line only. One going from "a.srt" to
            // "b.srt" gets two, the second starting with the arrow.
            if (newName != companion.name)
                // A long name without spaces wraps after the arrow, not at it.
                lines.append(u"→\u00A0" + newName);
        }
        m_companions->setContent(lines.join(u'\n'));
        setTextColor(m_companions, QPalette::Text, colorOf(Tone::plain, palette));
    }
    m_fileName->setContent(item.fileName());
    setTextColor(m_fileName, QPalette::Text, colorOf(Tone::plain, palette));
    // The model gives new names by row, so the item's id is turned back into its present row.
    m_newName->setLine(u"arrow.turn.down.right", m_model->newNameAt(m_model->rowOf(item.id)), Tone::plain, palette);
    switch (item.probeState.kind()) {
    case ProbeState::Case::unavailable:
        m_probeState->setLine(u"textformat", tr("Solo dal nome: ffprobe non è installato"), Tone::secondary, palette);
        break;
    case ProbeState::Case::pending:
        m_probeState->setLine(u"hourglass", tr("Lettura del file in corso…"), Tone::secondary, palette);
        break;
    case ProbeState::Case::done:
        m_probeState->setLine(u"film", tr("Dati tecnici letti dal file"), Tone::secondary, palette);
        break;
    case ProbeState::Case::failed:
        m_probeState->setLine(
            u"exclamationmark.triangle", tr("Solo dal nome. %1").arg(item.probeState.text()), Tone::orange, palette);
        break;
    }

    // A conflict of another template is not shown while the statuses are pending.
    const bool conflict = !m_model->namesPending() && item.status.kind() == RenameStatus::Case::conflict;
    // One problem is shown at a time, by the same precedence as in the status column: missing,
    // then failure, then conflict. Only the reason of a failure can be selected for copying.
    if (item.missing) {
        m_problem->setSelectable(false);
        m_problem->setLine(u"questionmark.circle", missingFileReason(), Tone::orange, palette);
    } else if (item.failure) {
        m_problem->setSelectable(true);
        m_problem->setLine(u"xmark.octagon.fill", item.failure->reason, Tone::red, palette);
    } else if (conflict) {
        m_problem->setSelectable(false);
        m_problem->setLine(u"exclamationmark.triangle.fill", item.status.reason(), Tone::orange, palette);
    }
    // Repeats the conditions of the chain above. When none holds, the old text stays in the hidden
    // line, so a new case must be added in both places.
    m_problem->setVisible(item.missing || item.failure || conflict);
}

void InspectorView::showField(FieldRow& row, const QList<const MediaItem*>& items)
{
    QString text = currentText(*items.first(), row.field);
    const std::optional<ValueOrigin> origin = originOf(*items.first(), row.field);
    bool sameText = true;
    bool sameOrigin = true;
    // Compares the others with the first file, text and origin apart, and stops once both differ.
    // For the texts "1", "1", "2" the third ends sameText: the field goes empty and the
    // placeholder says that the values differ.
    for (qsizetype i = 1; i < items.size() && (sameText || sameOrigin); ++i) {
        sameText = sameText && currentText(*items.at(i), row.field) == text;
        sameOrigin = sameOrigin && originOf(*items.at(i), row.field) == origin;
    }
    if (!sameText)
        text.clear();

    const QString placeholder = sameText ? QString() : tr("Valori diversi");
    if (row.edit->placeholderText() != placeholder)
        row.edit->setPlaceholderText(placeholder);
    // The field being typed in is skipped, since its text is already the user's. For the rest
    // setText() would move the caret to the end, so a focused field gets it back, limited to the
    // new length: caret 5 in a text of 3 becomes 3.
    if (row.edit != m_typing && row.edit->text() != text) {
        const bool focused = row.edit->hasFocus();
        const int caret = row.edit->cursorPosition();
        row.edit->setText(text);
        if (focused)
            row.edit->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
    }

    // A typed value the field cannot hold would silently leave the new name: the mark says so instead.
    std::optional<QString> refused;
    // Looks at the typed values of every selected file until one is refused, so a single bad value
    // marks the field even when the others are fine.
    for (qsizetype i = 0; i < items.size() && !refused; ++i) {
        const auto typed = items.at(i)->overrides.constFind(row.field);
        if (typed != items.at(i)->overrides.cend())
            refused = MediaInfo::valueError(row.field, *typed);
    }
    // Mixed origins count as none and give the plain minus.
    const OriginMark mark = markOf(sameOrigin ? origin : std::nullopt);
    const QStringView symbol = refused ? u"exclamationmark.triangle.fill" : mark.symbol;
    const Tone tone = refused ? Tone::red : Tone::secondary;
    // A refusal takes the place of the origin's explanation, which may be missing altogether.
    const QString toolTip = refused ? *refused : mark.toolTip ? tr(mark.toolTip) : QString();
    if (row.mark->toolTip() != toolTip)
        row.mark->setToolTip(toolTip);
    const QString fieldTip = refused ? MediaFields::help(row.field) + u'\n' + *refused : MediaFields::help(row.field);
    if (row.edit->toolTip() != fieldTip)
        row.edit->setToolTip(fieldTip);
    // A minus has no tooltip, and a screen reader would have nothing to say, so it gets words of
    // its own.
    const QString spoken = refused || mark.toolTip ? toolTip : tr("Nessuna origine");
    if (row.mark->accessibleName() != spoken)
        row.mark->setAccessibleName(spoken);
    const QColor color = colorOf(tone, palette());
    // Drawing the pixmap is the costly part of a refresh, so it is skipped while symbol and colour
    // stay as they are.
    if (symbol != row.markSymbol || color != row.markColor) {
        row.markSymbol = symbol.toString();
        row.markColor = color;
        row.mark->setPixmap(symbolPixmap(symbol, tone, palette(), iconSize, devicePixelRatioF()));
        row.mark->setProperty("symbol", row.markSymbol);
    }
}

void InspectorView::fieldEdited(MediaField field, QLineEdit* edit, const QString& text)
{
    const QList<const MediaItem*> items = selectedItems();
    if (items.isEmpty())
        return;
    // Set for the length of the model call and put back on every way out, including the return for
    // a single file. Signals sent during the call then leave this field's text alone.
    const QScopedValueRollback typing(m_typing, edit);
    if (items.size() == 1) {
        // Copied first: the item pointers are not to be relied on once the model starts to change.
        const QUuid id = items.first()->id;
        m_model->setOverride(field, text, id);
        return;
    }
    QSet<QUuid> ids;
    ids.reserve(items.size());
    for (const MediaItem* item : items)
        ids.insert(item->id);
    m_model->setOverrideForItems(field, text, ids);
}

void InspectorView::resetSelected()
{
    QSet<QUuid> ids;
    // Goes through the items rather than the selection, so that only ids still in the model are
    // passed on.
    for (const MediaItem* item : selectedItems())
        ids.insert(item->id);
    if (!ids.isEmpty())
        m_model->resetOverrides(ids);
}

void InspectorView::rowsUpdated(const QList<int>& rows)
{
    if (m_selection.isEmpty())
        return;
    // Walks the shorter of the two, so that neither a long update nor a long selection costs much.
    bool touched = false;
    if (rows.size() <= m_selection.size()) {
        const QList<MediaItem>& items = m_model->items();
        touched
            = std::any_of(rows.cbegin(), rows.cend(), [&](int row) { return m_selection.contains(items.at(row).id); });
    } else {
        // The binary search needs the rows in ascending order. With 5000 rows updated and 2 files
        // selected, it takes two lookups of about 13 steps each instead of 5000 tests.
        touched = std::any_of(m_selection.cbegin(), m_selection.cend(), [&](const QUuid& id) {
            const qsizetype row = m_model->rowOf(id);
            return row >= 0 && std::binary_search(rows.cbegin(), rows.cend(), static_cast<int>(row));
        });
    }
    if (touched)
        refresh();
}

void InspectorView::rowsInserted(int first, int last)
{
    if (m_selection.isEmpty())
        return;
    const QList<MediaItem>& items = m_model->items();
    // Both ends are included. One match is enough, as refresh() reads the whole selection again.
    for (int row = first; row <= last; ++row) {
        if (m_selection.contains(items.at(row).id)) {
            refresh();
            return;
        }
    }
}
