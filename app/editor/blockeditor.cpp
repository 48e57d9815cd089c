// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockeditor.h"

#include "appmodel.h"
#include "appstyle.h"
#include "blockchip.h"
#include "blockoptions.h"
#include "flowlayout.h"
#include "icons.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Content = TemplateBlock::Content;

// Smaller than the callout font, for the row of add buttons.
QFont captionFont()
{
    // A font sized in pixels reports a point size of -1 and is reduced in pixels instead. 10 pt
    // becomes 8.5 pt; 9 px would become 7 and is held at 8.
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else
        font.setPixelSize(std::max(8, font.pixelSize() - 2));
    return font;
}

QFont monospaced(const QFont& like)
{
    // Takes only the size from the given font, in whichever unit that font uses; the rest comes
    // from the monospace font.
    QFont font = AppStyle::monospace();
    if (like.pointSizeF() > 0)
        font.setPointSizeF(like.pointSizeF());
    else
        font.setPixelSize(like.pixelSize());
    return font;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

bool isEmptyBlock(const TemplateBlock& block)
{
    // A value counts as filled whatever its text holds, so the clean-up in popoverDismissed() can
    // only remove fixed texts and free groups.
    return block.content.kind != Content::Kind::value && block.content.text.isEmpty();
}

// The rounded well the chips sit in, with the hint that stands in for them when there are none.
class ChipArea : public QWidget
{
public:
    static constexpr int padding = 6;
    static constexpr int contentHeight = 24;

    explicit ChipArea(QWidget* parent)
        : QWidget(parent)
        , hint(new QLabel(this))
    {
        // Keeps the well open at 24 + 2 * 6 = 36 px when there are no chips to give it a height.
        setMinimumHeight(contentHeight + 2 * padding);
        hint->setContentsMargins(10, 0, 10, 0);
        // The hint lies over the well, so mouse events pass through it to the area below.
        hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QLabel* hint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor border = palette().color(QPalette::WindowText);
        border.setAlphaF(0.15f);
        painter.setPen(QPen(border, 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeHint();
    }

    // The hint is not in the chip layout, so nothing else positions it. It is placed again when
    // its size hint may have changed; the base class handles the event first and its answer is
    // returned unchanged.
    bool event(QEvent* event) override
    {
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange)
            placeHint();
        return handled;
    }

private:
    void placeHint()
    {
        // The leading edge follows the layout direction: left in left-to-right languages, right in
        // the others.
        hint->setGeometry(
            QStyle::alignedRect(layoutDirection(), Qt::AlignLeading | Qt::AlignVCenter, hint->sizeHint(), rect()));
    }
};

// The frame of an options panel. A click elsewhere or Escape closes it, as any Qt popup.
class Popover : public QFrame
{
public:
    explicit Popover(QWidget* parent)
        : QFrame(parent, Qt::Popup)
    {
        setObjectName(QStringLiteral("blockPopover"));
        setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        setAutoFillBackground(true);
    }

    // Called at most once, when the panel is hidden. Clearing it beforehand lets the panel go
    // without a report.
    std::function<void()> dismissed;
    // Tells whether a global position lies on the chip the panel belongs to. It may be left empty,
    // and then every outside press is replayed as usual.
    std::function<bool(const QPoint& global)> isOverAnchor;

protected:
    // A click on the chip that opened the panel only closes it, rather than reaching the chip and
    // opening the panel again.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!rect().contains(event->position().toPoint()) && isOverAnchor
            && isOverAnchor(event->globalPosition().toPoint())) {
            // Qt normally sends the press that closed a popup on to the widget underneath. This
            // attribute stops that for the anchor chip alone, so a press on another chip can still
            // open its options.
            setAttribute(Qt::WA_NoMouseReplay);
        }
        // The base class closes a popup on a press outside it, which leads to hideEvent() below.
        QFrame::mousePressEvent(event);
    }

    void hideEvent(QHideEvent* event) override
    {
        QFrame::hideEvent(event);
        // The callback is moved out before it runs, so hiding the panel again cannot report a
        // second time, and the function being run is not a member that could change under it.
        if (const std::function<void()> call = std::exchange(dismissed, nullptr))
            call();
    }

    // The panel's note can grow by a line or two; the window follows it.
    bool event(QEvent* event) override
    {
        const bool handled = QFrame::event(event);
        // Before the panel is shown, placePopover() sets its size, so requests from the time it is
        // being filled are passed over.
        if (event->type() == QEvent::LayoutRequest && isVisible())
            adjustSize();
        return handled;
    }
};

} // namespace

// m_hint is read out of m_chipArea, so the area has to be initialised first; members are
// initialised in the order the class declares them, not in the order written here. The same holds
// for each widget used as a parent.
BlockEditor::BlockEditor(AppModel* model, std::function<void()> showText, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_showText(std::move(showText))
    , m_unreadableRow(new QWidget(this))
    , m_unreadableMessage(new QLabel(m_unreadableRow))
    , m_editorColumn(new QWidget(this))
    , m_chipArea(new ChipArea(m_editorColumn))
    , m_chipLayout(new FlowLayout(m_chipArea))
    , m_hint(static_cast<ChipArea*>(m_chipArea)->hint)
    , m_rest(new QSpacerItem(0, 0))
{
    setObjectName(QStringLiteral("blockEditor"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_unreadableRow->setObjectName(QStringLiteral("unreadableRow"));
    auto* row = new QHBoxLayout(m_unreadableRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_unreadableMessage->setObjectName(QStringLiteral("unreadableMessage"));
    m_unreadableMessage->setText(tr("I blocchi tornano disponibili quando l'errore del template è corretto."));
    auto* showTextButton = new QPushButton(tr("Mostra il testo"), m_unreadableRow);
    showTextButton->setObjectName(QStringLiteral("showText"));
    showTextButton->setAccessibleName(showTextButton->text());
    connect(showTextButton, &QPushButton::clicked, this, [this] {
        if (m_showText)
            m_showText();
    });
    row->addWidget(m_unreadableMessage, 0, Qt::AlignVCenter);
    row->addWidget(showTextButton, 0, Qt::AlignVCenter);
    row->addStretch(1);
    layout->addWidget(m_unreadableRow);

    m_editorColumn->setObjectName(QStringLiteral("editorColumn"));
    auto* column = new QVBoxLayout(m_editorColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_chipArea->setObjectName(QStringLiteral("chipArea"));
    m_chipArea->setAccessibleName(tr("Blocchi del template"));
    m_chipLayout->setContentsMargins(ChipArea::padding, ChipArea::padding, ChipArea::padding, ChipArea::padding);
    m_chipLayout->setSpacing(3);
    m_hint->setObjectName(QStringLiteral("chipHint"));
    m_hint->setText(tr("Aggiungi un valore con i pulsanti qui sotto."));
    column->addWidget(m_chipArea);
    // Chips made later would join the window's keyboard order at its end: they are put after this
    // mark instead, which never takes the focus itself (it is never shown).
    m_chainStart = new QWidget(m_chipArea);
    m_chainStart->setObjectName(QStringLiteral("chipChainStart"));
    m_chainStart->setFocusPolicy(Qt::TabFocus);
    m_chainStart->hide();

    auto* addRow = new QWidget(m_editorColumn);
    addRow->setObjectName(QStringLiteral("addRow"));
    buildAddRow(addRow);
    column->addWidget(addRow);
    layout->addWidget(m_editorColumn);
    // The layout owns the spacer from here on; m_rest is kept only so that syncViews() can change
    // how it stretches.
    layout->addItem(m_rest);

    // Has to follow buildAddRow(), which creates the icon and label that are coloured here and
    // fixes the size the icon is drawn at.
    updateColors();

    // Both signals lead to reload(), but the first only when the pattern differs from what the
    // blocks already say. The call to reload() below does the first fill.
    connect(m_model, &AppModel::templatesChanged, this, &BlockEditor::onTemplatesChanged);
    connect(m_model, &AppModel::selectedTemplateIDChanged, this, &BlockEditor::onSelectedTemplateChanged);
    reload();
}

BlockEditor::~BlockEditor()
{
    // The panel would report its own closing to an editor that is half gone.
    if (auto* popover = static_cast<Popover*>(m_popover)) {
        // m_popover is only ever set by openPopover(), to a Popover, so the cast holds. Deleting
        // the panel here also ends its callbacks into the editor while the editor's members still
        // exist.
        popover->dismissed = nullptr;
        delete popover;
    }
}

// The order in which buttons are added is both their order on screen and, through m_addButtons,
// their order in the Tab chain that syncChips() builds.
void BlockEditor::buildAddRow(QWidget* row)
{
    auto* flow = new FlowLayout(row);
    flow->setSpacing(6);

    m_addLabel = new QWidget(row);
    m_addIcon = new QLabel(m_addLabel);
    m_addText = new QLabel(tr("Aggiungi"), m_addLabel);
    m_addLabel->setObjectName(QStringLiteral("addLabel"));
    auto* labelRow = new QHBoxLayout(m_addLabel);
    labelRow->setContentsMargins(0, 3, 0, 3);
    labelRow->setSpacing(3);
    m_addText->setFont(captionFont());
    // Slightly less than a line of the text: a 16 px line gives a 14 px icon.
    const int iconSide = QFontMetrics(captionFont()).height() - 2;
    m_addIcon->setFixedSize(iconSide, iconSide);
    labelRow->addWidget(m_addIcon, 0, Qt::AlignVCenter);
    labelRow->addWidget(m_addText, 0, Qt::AlignVCenter);
    flow->addWidget(m_addLabel);

    const QFont buttonFont = monospaced(captionFont());
    // Capturing by reference is fine because the lambda is only called inside this function. The
    // connection made in it captures the content by value, since the button outlives the call.
    const auto addButton = [&](const QString& title, const QString& accessibleName, const QString& toolTip,
                               const QString& objectName, Content content) {
        auto* button = new QToolButton(row);
        button->setObjectName(objectName);
        button->setText(title);
        button->setAccessibleName(accessibleName);
        button->setToolTip(toolTip);
        button->setFont(buttonFont);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(button, &QToolButton::clicked, this, [this, content] { add(content); });
        flow->addWidget(button);
        m_addButtons.append(button);
    };

    const TemplateLanguage language = TemplateLanguage::current();
    // Each field gets a button whose content has no prefix, suffix or modifiers; those are set
    // later in the options panel.
    for (const MediaField field : MediaFields::allCases()) {
        const QString name = language.fieldName(field);
        addButton(name, tr("Aggiungi %1").arg(name), tr("Aggiunge in fondo.") + u' ' + MediaFields::help(field),
            u"add-" + MediaFields::id(field), Content::ofValue({field, {}, {}, {}}));
    }
    // This button and the next are added whatever the list of fields holds, so m_addButtons has a
    // first element when the label's height is taken from it.
    addButton(tr("testo"), tr("Aggiungi un testo fisso"), tr("Testo fisso, scritto così com'è"),
        QStringLiteral("addText"), Content::ofText(QString()));
    addButton(tr("blocco libero"), tr("Aggiungi un blocco libero"),
        tr("Più valori che stanno insieme, come S{stagione}E{episodio}: sparisce se ne manca uno"),
        QStringLiteral("addCustom"), Content::ofCustom(QString()));
    // As tall as the buttons beside it, so that its text lines up with theirs.
    m_addLabel->setMinimumHeight(m_addButtons.constFirst()->sizeHint().height());
}

// Replaces the blocks with those read from the selected template. When the pattern cannot be read,
// the list is emptied and the editor gives way to the message; the model's pattern is left alone.
void BlockEditor::reload()
{
    const QString pattern = m_model->selectedTemplate().pattern;
    // Recorded even when reading fails, so that the same broken text is not parsed again at each
    // change signal.
    m_seenPattern = pattern;
    Expected<QList<TemplateBlock>, TemplateError> read = TemplateBlock::blocks(pattern, TemplateLanguage::current());
    if (read.hasValue()) {
        m_blocks = std::move(read.value());
        m_unreadable = false;
    } else {
        m_blocks.clear();
        m_unreadable = true;
    }
    syncViews();
}

void BlockEditor::onTemplatesChanged()
{
    // An unchanged pattern ends here. That covers changes to other templates or other properties,
    // and the editor's own edits, since writeBack() records the pattern before it updates the
    // model.
    const QString& pattern = m_model->selectedTemplate().pattern;
    if (pattern == m_seenPattern)
        return;
    m_seenPattern = pattern;
    // An unreadable pattern has no blocks to compare with: any new text is worth reading again.
    if (m_unreadable || pattern != TemplateBlock::pattern(m_blocks, TemplateLanguage::current()))
        reload();
}

void BlockEditor::onSelectedTemplateChanged()
{
    // The block being edited belonged to the previous template. Forgetting it first makes the sync
    // inside reload() close its panel.
    m_editing.reset();
    reload();
}

void BlockEditor::writeBack()
{
    // Starts from a copy of the selected template, so that only its pattern changes.
    RenameTemplate edited = m_model->selectedTemplate();
    edited.pattern = TemplateBlock::pattern(m_blocks, TemplateLanguage::current());
    // Must come before updateTemplate(): a change signal sent during that call would otherwise
    // find an unknown pattern in onTemplatesChanged().
    m_seenPattern = edited.pattern;
    m_model->updateTemplate(edited);
}

// The common path of all edits made here: take the new list, write it to the model, then update
// the views. The list must be stored first, because both later steps read m_blocks.
void BlockEditor::apply(QList<TemplateBlock> blocks)
{
    m_blocks = std::move(blocks);
    writeBack();
    syncViews();
}

void BlockEditor::syncViews()
{
    m_unreadableRow->setVisible(m_unreadable);
    m_editorColumn->setVisible(!m_unreadable);
    // Room to spare goes below the chips, and around the message so that it sits in the middle.
    m_rest->changeSize(0, 0, QSizePolicy::Minimum, m_unreadable ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    // A spacer's new size takes effect only once its layout is invalidated.
    layout()->invalidate();
    // Chips come before the panel, because the panel is anchored to a chip and closes when its
    // chip is gone.
    syncChips();
    syncPopover();
}

// Matches chips to blocks by id and reuses what it can. With chips A, B, D and blocks A, B, C, the
// first two are updated, C is created, and D stays behind in previous and is removed. A reused
// chip keeps its focus and its place under an open panel.
void BlockEditor::syncChips()
{
    QHash<QUuid, BlockChip*> previous = std::exchange(m_chips, {});
    QList<QUuid> order;
    order.reserve(m_blocks.size());
    QList<BlockChip*> created;
    for (const TemplateBlock& block : m_blocks) {
        BlockChip* chip = previous.take(block.id);
        if (chip) {
            chip->setBlock(block);
        } else {
            // The callbacks outlive this loop, so they hold a copy of the id rather than the
            // block. An index would go stale as soon as blocks are moved.
            const QUuid id = block.id;
            BlockChip::Actions actions;
            actions.open = [this, id] { open(id); };
            actions.remove = [this, id] { remove(id); };
            actions.accepts = [this, id](const QUuid& dragged) { return dragged != id && indexOf(dragged) >= 0; };
            actions.drop = [this, id](const QUuid& dragged) { return move(dragged, id); };
            chip = new BlockChip(block, std::move(actions), m_chipArea);
            // Lets eventFilter() see the chip move or change size and keep the panel beside it.
            chip->installEventFilter(this);
            created.append(chip);
        }
        chip->setEditing(m_editing == block.id);
        m_chips.insert(block.id, chip);
        order.append(block.id);
    }
    // Chips of blocks that are gone may be the ones whose click led here: they go once it returns.
    for (BlockChip* gone : std::as_const(previous)) {
        // Hidden at once, because deleteLater() leaves the chip in place until control is back in
        // the event loop.
        gone->hide();
        gone->deleteLater();
    }

    // Content edits keep the order, so typing in the panel does not rebuild the layout. Any chip
    // added or removed changes the order, and therefore a removed chip is always taken out of the
    // layout here.
    if (order != m_chipOrder) {
        // takeAt() hands over the layout item, which must be deleted by the caller. Deleting it
        // does not delete the chip it stood for.
        while (QLayoutItem* item = m_chipLayout->takeAt(0))
            delete item;
        QWidget* previousInChain = m_chainStart;
        for (const QUuid& id : std::as_const(order)) {
            BlockChip* chip = m_chips.value(id);
            m_chipLayout->addWidget(chip);
            // Links each widget after the one before: start mark, then the chips in block order,
            // then the add buttons.
            setTabOrder(previousInChain, chip);
            previousInChain = chip;
        }
        for (QToolButton* button : std::as_const(m_addButtons)) {
            setTabOrder(previousInChain, button);
            previousInChain = button;
        }
        m_chipOrder = order;
    }
    // A child created under a parent already on screen stays hidden until it is shown. That waits
    // until the chip is in the layout.
    for (BlockChip* chip : std::as_const(created))
        chip->show();
    m_hint->setVisible(m_blocks.isEmpty());
}

// m_editing is the block whose panel is wanted, m_popoverBlock the one whose panel is open. This
// brings the second in line with the first: refresh when they agree, close when they differ, open
// when there is no panel.
void BlockEditor::syncPopover()
{
    if (m_popover) {
        if (m_editing == m_popoverBlock && m_chips.contains(m_popoverBlock)) {
            // The panel is kept and only reads its content again, so an edit made in it does not
            // close it.
            m_options->refresh();
            placePopover();
        } else {
            // Closing runs popoverDismissed, which syncs again and opens the panel now wanted.
            m_popover->hide();
        }
        return;
    }
    // The wanted block may have no chip, for instance after a reload; then nothing opens.
    if (m_editing && m_chips.contains(*m_editing))
        openPopover(*m_editing);
}

void BlockEditor::openPopover(const QUuid& id)
{
    auto* popover = new Popover(this);
    auto* layout = new QVBoxLayout(popover);
    layout->setContentsMargins(0, 0, 0, 0);

    BlockOptions::Binding binding;
    // Each callback looks the block up by id when called, so the panel goes on working after the
    // block has moved. For a block that is gone, content() returns an empty content and the others
    // do nothing or return false.
    binding.content = [this, id] { return content(id); };
    binding.setContent = [this, id](const Content& edited) { setContent(id, edited); };
    binding.canShiftBack = [this, id] { return canShift(id, -1); };
    binding.canShiftForward = [this, id] { return canShift(id, +1); };
    binding.shift = [this, id](int offset) { shift(id, offset); };
    binding.remove = [this, id] { remove(id); };
    auto* options = new BlockOptions(std::move(binding), popover);
    layout->addWidget(options);

    // These are set before placePopover() is called below, which reads the panel and its block
    // from them.
    m_popover = popover;
    m_popoverBlock = id;
    m_options = options;
    popover->setAccessibleName(tr("Opzioni del blocco"));
    // The panel and id are captured rather than read from the members later, so the report always
    // names the panel that closed.
    popover->dismissed = [this, popover, id] { popoverDismissed(popover, id); };
    popover->isOverAnchor = [this, id](const QPoint& global) {
        const BlockChip* anchor = m_chips.value(id);
        return anchor && anchor->rect().contains(anchor->mapFromGlobal(global));
    };
    // Placed before it is shown, so that it does not appear elsewhere first and then jump.
    placePopover();
    popover->show();
}

// Puts the panel 4 px below its chip, or 4 px above when it would pass the bottom of the screen.
// With a 22 px chip at y 950, a 120 px panel and a bottom at 1039, 976 + 120 is too far, so the
// panel goes to 946 - 120 = 826.
void BlockEditor::placePopover()
{
    BlockChip* anchor = m_chips.value(m_popoverBlock);
    if (!m_popover || !anchor)
        return;
    // A chip added a moment ago has no place yet.
    m_chipLayout->activate();
    m_popover->adjustSize();
    const QSize size = m_popover->size();
    QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height() + 4));
    if (const QScreen* screen = anchor->screen()) {
        const QRect bounds = screen->availableGeometry();
        if (at.y() + size.height() > bounds.bottom())
            at.setY(anchor->mapToGlobal(QPoint(0, -4)).y() - size.height());
        // std::clamp needs a lower bound no greater than the upper one. The inner max ensures that
        // for a panel wider than the screen, which then starts at the left edge.
        at.setX(std::clamp(at.x(), bounds.left(), std::max(bounds.left(), bounds.right() - size.width())));
    }
    m_popover->move(at);
}

// Runs from the panel's own hideEvent(), which is why the panel is deleted later and not at once.
// The members are cleared first, so that the sync at the end sees no open panel and can open
// another.
void BlockEditor::popoverDismissed(QFrame* popover, const QUuid& id)
{
    if (m_popover == popover) {
        m_popover = nullptr;
        m_options = nullptr;
    }
    popover->deleteLater();

    // When another chip has been opened meanwhile, m_editing already names that block and must be
    // kept for the sync below.
    if (m_editing == id)
        m_editing.reset();
    // A fixed text or free group left empty has nothing to show; it goes with the separator it would leave.
    QList<TemplateBlock> cleaned = m_blocks;
    // Searches from the start after each removal, because removeBlock() returns a new list and may
    // take a separator along, so earlier positions no longer hold.
    for (auto empty = std::find_if(cleaned.cbegin(), cleaned.cend(), isEmptyBlock); empty != cleaned.cend();
         empty = std::find_if(cleaned.cbegin(), cleaned.cend(), isEmptyBlock)) {
        cleaned = TemplateBlock::removeBlock(empty - cleaned.cbegin(), cleaned);
    }
    // The template is written only if something was removed. Both branches end in syncViews(),
    // which also clears the editing mark of the chip.
    if (cleaned != m_blocks)
        apply(std::move(cleaned));
    else
        syncViews();
}

void BlockEditor::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateColors();
}

// The panel is a window of its own and would stay on screen without the editor.
void BlockEditor::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_popover)
        m_popover->hide();
}

bool BlockEditor::eventFilter(QObject* watched, QEvent* event)
{
    // The panel stays under its chip while the chips around it change.
    if (m_popover && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && watched == m_chips.value(m_popoverBlock)) {
        placePopover();
    }
    // The event is only observed, never consumed, so the chip still receives it.
    return QWidget::eventFilter(watched, event);
}

// The tint is fixed in the icon's pixmap and in the labels' palettes, so all of them are set again
// whenever the palette changes.
void BlockEditor::updateColors()
{
    const QColor secondary = AppStyle::secondary(palette());
    setTextColor(m_unreadableMessage, secondary);
    setTextColor(m_hint, secondary);
    setTextColor(m_addText, secondary);
    m_addIcon->setPixmap(Icons::tinted(u"plus", secondary).pixmap(m_addIcon->size()));
}

// Returns -1 for an id that names no block. Ids also arrive from drags and from an open panel, so
// callers must check before using the result as a position.
qsizetype BlockEditor::indexOf(const QUuid& id) const
{
    const auto found = std::find_if(
        m_blocks.cbegin(), m_blocks.cend(), [&id](const TemplateBlock& block) { return block.id == id; });
    return found == m_blocks.cend() ? -1 : found - m_blocks.cbegin();
}

// The new id is made here, because the content a button carries is the same at each click.
void BlockEditor::add(const Content& content)
{
    TemplateBlock block;
    block.id = QUuid::createUuid();
    block.content = content;
    // A fixed text or free group has nothing in it yet: its panel opens for it to be written.
    if (content.kind != Content::Kind::value)
        m_editing = block.id;
    // m_editing is already set at this point, so the sync inside apply() creates the chip and then
    // opens its panel in one pass.
    apply(TemplateBlock::appendBlock(block, m_blocks, m_model->selectedTemplate().separator));
}

void BlockEditor::open(const QUuid& id)
{
    if (indexOf(id) < 0)
        return;
    m_editing = id;
    syncViews();
}

void BlockEditor::remove(const QUuid& id)
{
    const qsizetype position = indexOf(id);
    if (position < 0)
        return;
    // Cleared before the list changes, so the sync that follows closes the panel of the removed
    // block.
    if (m_editing == id)
        m_editing.reset();
    apply(TemplateBlock::removeBlock(position, m_blocks));
}

void BlockEditor::shift(const QUuid& id, int offset)
{
    const qsizetype position = indexOf(id);
    if (position < 0)
        return;
    apply(TemplateBlock::shiftBlock(position, offset, m_blocks));
}

// Tries the shift on the list without storing it and compares: a result equal to the current
// blocks means there is nowhere to go in that direction.
bool BlockEditor::canShift(const QUuid& id, int offset) const
{
    const qsizetype position = indexOf(id);
    return position >= 0 && TemplateBlock::shiftBlock(position, offset, m_blocks) != m_blocks;
}

bool BlockEditor::move(const QUuid& dragged, const QUuid& target)
{
    const qsizetype from = indexOf(dragged);
    const qsizetype to = indexOf(target);
    // False goes back to the chip's dropEvent(), which then ignores the drop.
    if (from < 0 || to < 0)
        return false;
    apply(TemplateBlock::moveBlock(from, to, m_blocks));
    return true;
}

Content BlockEditor::content(const QUuid& id) const
{
    const qsizetype position = indexOf(id);
    return position < 0 ? Content() : m_blocks.at(position).content;
}

void BlockEditor::setContent(const QUuid& id, const Content& content)
{
    const qsizetype position = indexOf(id);
    if (position < 0)
        return;
    // Works on a copy, so that apply() remains the one place where an edit enters m_blocks. The
    // block keeps its id, and with it its chip and open panel.
    QList<TemplateBlock> edited = m_blocks;
    edited[position].content = content;
    apply(std::move(edited));
}
