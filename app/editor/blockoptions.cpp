// SPDX-License-Identifier: GPL-3.0-or-later

#include "blockoptions.h"

#include "appstyle.h"
#include "icons.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Kind = TemplateBlock::Content::Kind;

QFont fieldFont()
{
    QFont font = AppStyle::monospace();
    const QFont body = QApplication::font();
    if (body.pointSizeF() > 0)
        font.setPointSizeF(body.pointSizeF());
    else
        font.setPixelSize(body.pixelSize());
    return font;
}

void setText(QLineEdit* edit, const QString& text)
{
    if (edit && edit->text() != text)
        edit->setText(text);
}

void setTextColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

int fieldIndex(MediaField field)
{
    return static_cast<int>(field);
}

// Entry 0 of the letter case picker keeps the value as it is; the others follow TemplateModifiers::allCases().
int caseIndex(const QList<TemplateModifier>& modifiers)
{
    return modifiers.isEmpty() ? 0 : static_cast<int>(modifiers.last()) + 1;
}

QToolButton* makeArrow(const QString& symbol, const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(Icons::icon(symbol));
    button->setToolTip(text);
    button->setAccessibleName(text);
    return button;
}

} // namespace

BlockOptions::BlockOptions(Binding binding, QWidget* parent)
    : QWidget(parent)
    , m_binding(std::move(binding))
    , m_kind(m_binding.content().kind)
    , m_note(new QLabel(this))
    , m_remove(new QPushButton(tr("Togli"), this))
{
    setObjectName(QStringLiteral("blockOptions"));
    setFixedWidth(panelWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    column->addLayout(form);

    const TemplateLanguage language = TemplateLanguage::current();
    switch (m_kind) {
    case Kind::text:
        m_text = addLineEdit(form, tr("Testo"), QStringLiteral("optionText"));
        connect(m_text, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_binding.setContent(TemplateBlock::Content::ofText(text)); });
        m_text->setFocus();
        break;
    case Kind::value: {
        m_field = new QComboBox(this);
        m_field->setObjectName(QStringLiteral("optionField"));
        m_field->setAccessibleName(tr("Valore"));
        for (const MediaField field : MediaFields::allCases())
            m_field->addItem(language.fieldName(field));
        form->addRow(tr("Valore"), m_field);
        connect(m_field, &QComboBox::activated, this, [this](int index) {
            editValue([index](TemplateBlock::Value& value) {
                value.field = MediaFields::allCases().at(static_cast<std::size_t>(index));
            });
        });
        m_prefix = addLineEdit(form, tr("Prima"), QStringLiteral("optionPrefix"));
        connect(m_prefix, &QLineEdit::textEdited, this,
            [this](const QString& text) { editValue([&text](TemplateBlock::Value& value) { value.prefix = text; }); });
        m_suffix = addLineEdit(form, tr("Dopo"), QStringLiteral("optionSuffix"));
        connect(m_suffix, &QLineEdit::textEdited, this,
            [this](const QString& text) { editValue([&text](TemplateBlock::Value& value) { value.suffix = text; }); });
        m_case = new QComboBox(this);
        m_case->setObjectName(QStringLiteral("optionCase"));
        m_case->setAccessibleName(tr("Scrittura"));
        m_case->addItems({tr("Com'è"), tr("MAIUSCOLO"), tr("minuscolo"), tr("Iniziali Maiuscole")});
        form->addRow(tr("Scrittura"), m_case);
        // One letter case at a time: the choice replaces whatever modifiers the value had.
        connect(m_case, &QComboBox::activated, this, [this](int index) {
            editValue([index](TemplateBlock::Value& value) {
                value.modifiers.clear();
                if (index > 0)
                    value.modifiers.append(TemplateModifiers::allCases().at(static_cast<std::size_t>(index - 1)));
            });
        });
        m_field->setFocus();
        break;
    }
    case Kind::custom:
        m_content = addLineEdit(form, tr("Contenuto"), QStringLiteral("optionContent"));
        m_draft = m_binding.content().text;
        m_content->setText(m_draft);
        connect(m_content, &QLineEdit::textEdited, this, &BlockOptions::setDraft);
        m_content->setFocus();
        break;
    }

    m_note->setObjectName(QStringLiteral("optionNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setWordWrap(true);
    m_note->setFont(AppStyle::callout());
    column->addWidget(m_note);

    auto* bottom = new QHBoxLayout;
    if (m_kind != Kind::text) {
        m_back
            = makeArrow(QStringLiteral("arrow.left"), tr("Sposta verso l'inizio"), QStringLiteral("shiftBack"), this);
        m_forward = makeArrow(
            QStringLiteral("arrow.right"), tr("Sposta verso la fine"), QStringLiteral("shiftForward"), this);
        connect(m_back, &QToolButton::clicked, this, [this] { m_binding.shift(-1); });
        connect(m_forward, &QToolButton::clicked, this, [this] { m_binding.shift(+1); });
        bottom->addWidget(m_back);
        bottom->addWidget(m_forward);
    }
    bottom->addStretch(1);
    m_remove->setObjectName(QStringLiteral("removeBlock"));
    m_remove->setAccessibleName(m_remove->text());
    m_remove->setAutoDefault(false);
    connect(m_remove, &QPushButton::clicked, this, [this] { m_binding.remove(); });
    bottom->addWidget(m_remove);
    column->addLayout(bottom);

    refresh();
    updateNote();
}

QLineEdit* BlockOptions::addLineEdit(QFormLayout* form, const QString& label, const QString& objectName)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    edit->setFont(fieldFont());
    form->addRow(label, edit);
    return edit;
}

void BlockOptions::refresh()
{
    const TemplateBlock::Content content = m_binding.content();
    switch (m_kind) {
    case Kind::text:
        setText(m_text, content.text);
        break;
    case Kind::value:
        m_field->setCurrentIndex(fieldIndex(content.value.field));
        m_field->setToolTip(MediaFields::help(content.value.field));
        setText(m_prefix, content.value.prefix);
        setText(m_suffix, content.value.suffix);
        m_case->setCurrentIndex(caseIndex(content.value.modifiers));
        break;
    case Kind::custom:
        // The field edits the draft, which only reaches the content when it is valid.
        break;
    }
    if (m_back) {
        m_back->setEnabled(m_binding.canShiftBack());
        m_forward->setEnabled(m_binding.canShiftForward());
    }
}

void BlockOptions::editValue(const std::function<void(TemplateBlock::Value&)>& change)
{
    TemplateBlock::Content content = m_binding.content();
    if (content.kind != Kind::value)
        return;
    change(content.value);
    m_binding.setContent(content);
}

void BlockOptions::setDraft(const QString& draft)
{
    m_draft = draft;
    if (const std::optional<TemplateError> error = TemplateBlock::customError(m_draft)) {
        m_draftError = error->message();
    } else {
        m_draftError.reset();
        m_binding.setContent(TemplateBlock::Content::ofCustom(m_draft));
    }
    updateNote();
}

void BlockOptions::updateNote()
{
    QColor color = AppStyle::secondary(palette());
    switch (m_kind) {
    case Kind::text:
        m_note->setText(tr("Si scrive così com'è fra una sezione e l'altra."));
        break;
    case Kind::value:
        m_note->setText(tr("Il testo prima e dopo sparisce insieme al valore, quando manca."));
        break;
    case Kind::custom:
        if (m_draftError) {
            m_note->setText(*m_draftError);
            color = AppStyle::red(palette());
        } else {
            m_note->setText(tr("Si scrive come un template, per esempio S{stagione}E{episodio}. Sparisce per intero se "
                               "manca uno dei suoi valori."));
        }
        break;
    }
    setTextColor(m_note, QPalette::WindowText, color);
    setTextColor(m_remove, QPalette::ButtonText, AppStyle::red(palette()));
}

void BlockOptions::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        updateNote();
}
