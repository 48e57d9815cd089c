// SPDX-License-Identifier: GPL-3.0-or-later

#include "templatebar.h"

#include "appmodel.h"
#include "appstyle.h"
#include "blockeditor.h"
#include "flowlayout.h"
#include "icons.h"
#include "settingsstore.h"
#include "template/templatelanguage.h"

#include <QAbstractTextDocumentLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString blocksName = QStringLiteral("blocks");
const QString textName = QStringLiteral("text");

// A one-line label that shortens its text in the middle to fit, keeping the whole text as tooltip.
class ElidedLabel : public QLabel
{
public:
    using QLabel::QLabel;

    void setFullText(const QString& text)
    {
        m_full = text;
        setToolTip(text);
        updateElided();
    }
    const QString& fullText() const { return m_full; }

    QSize minimumSizeHint() const override { return {40, QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(m_full) + 4, QLabel::sizeHint().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        updateElided();
    }

private:
    void updateElided() { setText(fontMetrics().elidedText(m_full, Qt::ElideMiddle, std::max(0, width() - 2))); }

    QString m_full;
};

// The pattern field: plain text that grows from one to four lines, where Return does not add a
// line (a name has none).
class PatternField : public QPlainTextEdit
{
public:
    explicit PatternField(QWidget* parent)
        : QPlainTextEdit(parent)
    {
        setTabChangesFocus(true);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    }

    QSize sizeHint() const override
    {
        const int lines = std::clamp(static_cast<int>(document()->documentLayout()->documentSize().height()), 1, 4);
        const int height = lines * fontMetrics().lineSpacing() + 2 * frameWidth()
            + static_cast<int>(2 * document()->documentMargin()) + 2;
        return {QPlainTextEdit::sizeHint().width(), height};
    }
    QSize minimumSizeHint() const override { return {100, sizeHint().height()}; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QPlainTextEdit::resizeEvent(event);
        updateGeometry();
    }
};

// Segmented controls: the chosen segment in the selection colour, so that it shows in any palette.
void makeSegmented(QWidget* box)
{
    box->setStyleSheet(
        QStringLiteral("QToolButton { padding: 2px 8px; border: 1px solid palette(mid); background: palette(button); }"
                       "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text);"
                       " border-color: palette(highlight); }"));
}

QToolButton* smallButton(const QString& title, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setToolTip(tip);
    button->setAccessibleName(title);
    button->setAutoRaise(false);
    QFont font = AppStyle::monospace();
    font.setPointSizeF(AppStyle::callout().pointSizeF() * 0.95);
    button->setFont(font);
    return button;
}

QLabel* iconLabel(const QString& symbol, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(Icons::tinted(symbol, color).pixmap(14, 14));
    label->setFixedSize(16, 16);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    widget->setPalette(palette);
}

// The separators the bar offers, as the segments show them.
struct SeparatorChoice
{
    const char* title; // interface text
    const char16_t* value;
};
constexpr std::array<SeparatorChoice, 4> separatorChoices{{
    {"_", u"_"},
    {".", u"."},
    {"-", u"-"},
    {QT_TRANSLATE_NOOP("TemplateBar", "spazio"), u" "},
}};

} // namespace

TemplateBar::TemplateBar(AppModel* model, SettingsStore* settings, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_settings(settings)
    , m_editor(storedEditor(*settings))
{
    setObjectName(QStringLiteral("templateBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    buildHeader();

    // Both editors sit in the column and the hidden one takes no room, so that the bar is as tall
    // as the editor shown.
    m_blockEditor = new BlockEditor(
        model, [this] { setEditor(Editor::text); }, this);
    m_pattern = new PatternField(this);
    m_pattern->setObjectName(QStringLiteral("patternField"));
    m_pattern->setAccessibleName(tr("Template"));
    m_pattern->setFont(AppStyle::monospace());
    connect(m_pattern, &QPlainTextEdit::textChanged, this, &TemplateBar::writePattern);
    connect(m_pattern, &QPlainTextEdit::cursorPositionChanged, this, &TemplateBar::trackSelection);
    connect(m_pattern, &QPlainTextEdit::selectionChanged, this, &TemplateBar::trackSelection);
    column->addWidget(m_blockEditor);
    column->addWidget(m_pattern);

    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("templateError"));
    auto* errorRow = new QHBoxLayout(m_error);
    errorRow->setContentsMargins(0, 0, 0, 0);
    errorRow->setSpacing(6);
    errorRow->addWidget(
        iconLabel(QStringLiteral("exclamationmark.triangle.fill"), AppStyle::red(palette()), m_error), 0, Qt::AlignTop);
    m_errorText = new QLabel(m_error);
    m_errorText->setObjectName(QStringLiteral("templateErrorText"));
    m_errorText->setFont(AppStyle::callout());
    m_errorText->setWordWrap(true);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(m_errorText, AppStyle::red(palette()));
    errorRow->addWidget(m_errorText, 1);
    column->addWidget(m_error);

    m_fieldButtons = buildFieldButtons();
    column->addWidget(m_fieldButtons);
    column->addWidget(buildOptions());
    column->addWidget(buildPreview());

    connect(m_model, &AppModel::templatesChanged, this, &TemplateBar::refresh);
    connect(m_model, &AppModel::selectedTemplateIDChanged, this, [this] {
        // A range of the previous template's pattern means nothing in the next one.
        m_selection.reset();
        refresh();
    });
    connect(m_model, &AppModel::templateErrorChanged, this, &TemplateBar::refresh);
    refresh();
}

void TemplateBar::buildHeader()
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* title = new QLabel(tr("Template"), this);
    QFont titleFont = title->font();
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    header->addWidget(title);

    m_picker = new QComboBox(this);
    m_picker->setObjectName(QStringLiteral("templatePicker"));
    m_picker->setAccessibleName(tr("Template"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_picker, &QComboBox::activated, this,
        [this](int index) { m_model->selectTemplate(m_picker->itemData(index).toUuid()); });
    header->addWidget(m_picker);

    auto* manage = new QToolButton(this);
    manage->setObjectName(QStringLiteral("manageTemplates"));
    manage->setText(tr("Gestisci"));
    manage->setAccessibleName(manage->text());
    manage->setIcon(Icons::icon(u"ellipsis.circle"));
    manage->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    manage->setPopupMode(QToolButton::InstantPopup);
    m_manageMenu = new QMenu(manage);
    m_manageMenu->addAction(tr("Nuovo template"), m_model, &AppModel::newTemplate);
    m_manageMenu->addAction(tr("Duplica"), m_model, &AppModel::duplicateTemplate);
    m_manageMenu->addAction(tr("Rinomina…"), this, &TemplateBar::renameSelectedTemplate);
    m_manageMenu->addSeparator();
    m_manageMenu->addAction(tr("Aggiungi di nuovo i modelli iniziali"), m_model, &AppModel::restoreDefaultTemplates);
    m_manageMenu->addSeparator();
    m_delete = m_manageMenu->addAction(Icons::icon(u"trash"), tr("Elimina"), m_model, &AppModel::deleteTemplate);
    manage->setMenu(m_manageMenu);
    header->addWidget(manage);
    header->addStretch(1);

    auto* switchBox = new QWidget(this);
    switchBox->setObjectName(QStringLiteral("editorSwitch"));
    switchBox->setAccessibleName(tr("Modifica del template"));
    switchBox->setToolTip(tr("A blocchi le sezioni si tolgono, si spostano e si modificano intere. Il testo è lo "
                             "stesso template, scritto per esteso."));
    auto* segments = new QHBoxLayout(switchBox);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    m_editorSwitch = new QButtonGroup(this);
    const std::array<std::pair<QString, Editor>, 2> modes{
        {{tr("Blocchi"), Editor::blocks}, {tr("Testo"), Editor::text}}};
    for (const auto& [label, mode] : modes) {
        auto* segment = new QToolButton(switchBox);
        segment->setText(label);
        segment->setAccessibleName(label);
        segment->setCheckable(true);
        segment->setChecked(mode == m_editor);
        segment->setObjectName(mode == Editor::blocks ? QStringLiteral("blocksMode") : QStringLiteral("textMode"));
        m_editorSwitch->addButton(segment, static_cast<int>(mode));
        segments->addWidget(segment);
    }
    makeSegmented(switchBox);
    connect(m_editorSwitch, &QButtonGroup::idClicked, this, [this](int id) { setEditor(static_cast<Editor>(id)); });
    header->addWidget(switchBox);
    static_cast<QVBoxLayout*>(layout())->addLayout(header);
}

QWidget* TemplateBar::buildFieldButtons()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("fieldButtons"));
    auto* flow = new FlowLayout(area);
    flow->setSpacing(6);
    const TemplateLanguage language = TemplateLanguage::current();
    for (const MediaField field : MediaFields::allCases()) {
        const QString placeholder = language.placeholder(field);
        auto* button = smallButton(placeholder, MediaFields::help(field), area);
        button->setObjectName(QStringLiteral("insert-") + MediaFields::rawValue(field));
        connect(button, &QToolButton::clicked, this, [this, placeholder] { insertIntoPattern(placeholder); });
        flow->addWidget(button);
    }
    auto* group = smallButton(tr("<facoltativo>"),
        tr("Blocco facoltativo: quello che sta fra < e > sparisce se un suo segnaposto è vuoto. Seleziona un pezzo "
           "del template e premi qui."),
        area);
    group->setObjectName(QStringLiteral("wrapInGroup"));
    connect(group, &QToolButton::clicked, this, &TemplateBar::wrapSelectionInGroup);
    flow->addWidget(group);
    return area;
}

QWidget* TemplateBar::buildOptions()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("templateOptions"));
    auto* flow = new FlowLayout(area);
    flow->setSpacing(18);

    auto* separatorBox = new QWidget(area);
    separatorBox->setAccessibleName(tr("Separatore"));
    separatorBox->setToolTip(tr("Prende il posto degli spazi dentro i valori: «Faro Fantasma» diventa Faro_Fantasma"));
    auto* separatorRow = new QHBoxLayout(separatorBox);
    separatorRow->setContentsMargins(0, 0, 0, 0);
    separatorRow->setSpacing(0);
    separatorRow->addWidget(new QLabel(tr("Separatore"), separatorBox));
    separatorRow->addSpacing(8);
    m_separator = new QButtonGroup(this);
    m_separator->setExclusive(false);
    for (int i = 0; i < static_cast<int>(separatorChoices.size()); ++i) {
        const QString title = tr(separatorChoices.at(static_cast<size_t>(i)).title);
        auto* segment = new QToolButton(separatorBox);
        segment->setText(title);
        segment->setAccessibleName(title);
        segment->setCheckable(true);
        segment->setObjectName(QStringLiteral("separator-%1").arg(i));
        segment->setMinimumWidth(30);
        m_separator->addButton(segment, i);
        separatorRow->addWidget(segment);
    }
    makeSegmented(separatorBox);
    connect(m_separator, &QButtonGroup::idClicked, this, [this](int id) {
        RenameTemplate edited = m_model->selectedTemplate();
        edited.separator = QString::fromUtf16(separatorChoices.at(static_cast<size_t>(id)).value);
        m_model->updateTemplate(edited);
        // A click on the chosen segment changes no template but unchecks the button: show the
        // template's separator again.
        refresh();
    });
    flow->addWidget(separatorBox);

    m_cleanTitle = new QCheckBox(tr("Titolo senza punteggiatura"), area);
    m_cleanTitle->setObjectName(QStringLiteral("cleanTitle"));
    m_cleanTitle->setAccessibleName(m_cleanTitle->text());
    m_cleanTitle->setToolTip(tr("«Faro-Fantasma» diventa Faro Fantasma, «Nobody's Home» diventa Nobodys Home"));
    connect(m_cleanTitle, &QCheckBox::toggled, this, [this](bool on) {
        RenameTemplate edited = m_model->selectedTemplate();
        edited.cleanTitle = on;
        m_model->updateTemplate(edited);
    });
    flow->addWidget(m_cleanTitle);

    m_lowercaseExtension = new QCheckBox(tr("Estensione minuscola"), area);
    m_lowercaseExtension->setObjectName(QStringLiteral("lowercaseExtension"));
    m_lowercaseExtension->setAccessibleName(m_lowercaseExtension->text());
    connect(m_lowercaseExtension, &QCheckBox::toggled, this, [this](bool on) {
        RenameTemplate edited = m_model->selectedTemplate();
        edited.lowercaseExtension = on;
        m_model->updateTemplate(edited);
    });
    flow->addWidget(m_lowercaseExtension);
    return area;
}

QWidget* TemplateBar::buildPreview()
{
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("templatePreview"));
    auto* lines = new QVBoxLayout(area);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* sample = new ElidedLabel(area);
    sample->setObjectName(QStringLiteral("sampleName"));
    sample->setFont(AppStyle::callout());
    sample->setFullText(AppModel::sampleFileName());
    sample->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColor(sample, AppStyle::secondary(palette()));
    lines->addWidget(sample);

    auto* result = new QHBoxLayout;
    result->setSpacing(4);
    result->addWidget(iconLabel(QStringLiteral("arrow.turn.down.right"), AppStyle::secondary(palette()), area));
    auto* preview = new ElidedLabel(area);
    preview->setObjectName(QStringLiteral("samplePreview"));
    preview->setFont(AppStyle::callout());
    preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_preview = preview;
    result->addWidget(preview, 1);
    lines->addLayout(result);
    return area;
}

TemplateBar::Editor TemplateBar::storedEditor(const SettingsStore& settings)
{
    return settings.templateEditor() == textName ? Editor::text : Editor::blocks;
}

void TemplateBar::setEditor(Editor editor)
{
    if (editor != m_editor) {
        m_editor = editor;
        m_settings->setTemplateEditor(editor == Editor::text ? textName : blocksName);
    }
    if (QAbstractButton* segment = m_editorSwitch->button(static_cast<int>(editor)))
        segment->setChecked(true);
    refresh();
}

std::optional<TemplateBar::Selection> TemplateBar::selectedRange(const QString& pattern) const
{
    if (!m_selection)
        return std::nullopt;
    const auto [start, end] = *m_selection;
    if (start < 0 || start > end || end > pattern.size())
        return std::nullopt;
    return m_selection;
}

void TemplateBar::insertIntoPattern(const QString& text)
{
    RenameTemplate edited = m_model->selectedTemplate();
    const std::optional<Selection> range = selectedRange(edited.pattern);
    if (!range) {
        edited.pattern += text;
        m_model->updateTemplate(edited);
        return;
    }
    const auto [start, end] = *range;
    edited.pattern.replace(start, end - start, text);
    m_model->updateTemplate(edited);
    const int caret = start + static_cast<int>(text.size());
    m_selection = Selection(caret, caret);
    m_writingBack = true;
    QTextCursor cursor = m_pattern->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(m_pattern->document()->characterCount() - 1)));
    m_pattern->setTextCursor(cursor);
    m_writingBack = false;
}

void TemplateBar::wrapSelectionInGroup()
{
    const QString pattern = m_model->selectedTemplate().pattern;
    const std::optional<Selection> range = selectedRange(pattern);
    if (!range) {
        insertIntoPattern(QStringLiteral("<>"));
        return;
    }
    insertIntoPattern(u'<' + pattern.mid(range->first, range->second - range->first) + u'>');
}

void TemplateBar::renameSelectedTemplate()
{
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("renameTemplateDialog"));
    dialog->setWindowTitle(tr("Rinomina il template"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    auto* form = new QFormLayout;
    auto* name = new QLineEdit(m_model->selectedTemplate().name, dialog);
    name->setObjectName(QStringLiteral("templateName"));
    name->setAccessibleName(tr("Nome"));
    name->setMinimumWidth(280);
    form->addRow(tr("Nome"), name);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* rename = buttons->addButton(tr("Rinomina"), QDialogButtonBox::AcceptRole);
    rename->setObjectName(QStringLiteral("confirmRename"));
    rename->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr("Annulla"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelRename"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, name] { confirmRename(name->text()); });
    dialog->open();
    name->selectAll();
    name->setFocus();
}

void TemplateBar::confirmRename(const QString& draftName)
{
    // Spaces and tabs go, line breaks would stay (a name has none to begin with).
    const auto blank = [](QChar c) {
        return c.isSpace() && c != u'\n' && c != u'\r' && c != QChar(0x2028) && c != QChar(0x2029) && c != u'\v'
            && c != u'\f' && c != QChar(0x85);
    };
    qsizetype begin = 0;
    qsizetype end = draftName.size();
    while (begin < end && blank(draftName.at(begin)))
        ++begin;
    while (end > begin && blank(draftName.at(end - 1)))
        --end;
    if (begin == end)
        return;
    RenameTemplate edited = m_model->selectedTemplate();
    edited.name = draftName.mid(begin, end - begin);
    m_model->updateTemplate(edited);
}

void TemplateBar::writePattern()
{
    if (m_writingBack)
        return;
    RenameTemplate edited = m_model->selectedTemplate();
    edited.pattern = m_pattern->toPlainText();
    m_model->updateTemplate(edited);
}

void TemplateBar::trackSelection()
{
    if (m_writingBack)
        return;
    const QTextCursor cursor = m_pattern->textCursor();
    m_selection = Selection(cursor.selectionStart(), cursor.selectionEnd());
}

void TemplateBar::refreshPicker()
{
    const QList<RenameTemplate>& templates = m_model->templates();
    bool same = m_picker->count() == templates.size();
    for (qsizetype i = 0; same && i < templates.size(); ++i) {
        same = m_picker->itemData(static_cast<int>(i)).toUuid() == templates.at(i).id
            && m_picker->itemText(static_cast<int>(i)) == templates.at(i).name;
    }
    if (!same) {
        const QSignalBlocker blocker(m_picker);
        m_picker->clear();
        for (const RenameTemplate& renameTemplate : templates)
            m_picker->addItem(renameTemplate.name, renameTemplate.id);
    }
    const int current = m_picker->findData(m_model->selectedTemplate().id);
    if (m_picker->currentIndex() != current) {
        const QSignalBlocker blocker(m_picker);
        m_picker->setCurrentIndex(current);
    }
}

void TemplateBar::refresh()
{
    refreshPicker();
    m_delete->setEnabled(m_model->templates().size() >= 2);

    const RenameTemplate& selected = m_model->selectedTemplate();
    const bool text = m_editor == Editor::text;
    m_blockEditor->setVisible(!text);
    m_pattern->setVisible(text);
    m_fieldButtons->setVisible(text);
    if (m_pattern->toPlainText() != selected.pattern) {
        m_writingBack = true;
        m_pattern->setPlainText(selected.pattern);
        m_writingBack = false;
    }

    const std::optional<QString>& error = m_model->templateError();
    m_error->setVisible(error.has_value());
    m_errorText->setText(error.value_or(QString()));

    for (int i = 0; i < static_cast<int>(separatorChoices.size()); ++i) {
        QAbstractButton* segment = m_separator->button(i);
        const QSignalBlocker blocker(segment);
        segment->setChecked(
            selected.separator == QString::fromUtf16(separatorChoices.at(static_cast<size_t>(i)).value));
    }
    {
        const QSignalBlocker blocker(m_cleanTitle);
        m_cleanTitle->setChecked(selected.cleanTitle);
    }
    {
        const QSignalBlocker blocker(m_lowercaseExtension);
        m_lowercaseExtension->setChecked(selected.lowercaseExtension);
    }
    static_cast<ElidedLabel*>(m_preview)->setFullText(m_model->samplePreview());
}
