// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsview.h"

#include "appmodel.h"
#include "appstyle.h"
#include "interfacelanguage.h"
#include "settingsstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the settings dialog and writes each change as it is made, with no confirm step. A
// language choice, from the picker or from code, passes through setSelection(), which stores it,
// aligns the picker and lets update() show or hide the restart note. The companions box writes to
// the model when there is one and otherwise to the settings store. The label class here passes
// clicks on the wrapped text on to that box.
class ClickableLabel : public QLabel
{
public:
    ClickableLabel(const QString& text, QCheckBox* box, QWidget* parent)
        : QLabel(text, parent)
        , m_box(box)
    { }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLabel::mouseReleaseEvent(event);
        // Releasing outside the label cancels the click, as on a button. click() acts like a
        // user's click: it emits the box's signals and does nothing while the box is disabled.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_box->click();
    }

private:
    QCheckBox* m_box;
};

} // namespace

// settings must not be null, since it is read in the initialiser list; model may be null and
// restart may be empty. An empty m_selection means that the system's language is followed.
SettingsView::SettingsView(SettingsStore* settings, QString languageInUse, QStringList systemLanguages,
    std::function<void()> restart, AppModel* model, QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_languageInUse(std::move(languageInUse))
    , m_systemLanguages(std::move(systemLanguages))
    , m_restart(std::move(restart))
    , m_selection(InterfaceLanguage::fromPreference(settings->language()))
    , m_picker(new QComboBox(this))
    , m_note(new QWidget(this))
    , m_model(model)
    , m_companions(new QCheckBox(this))
{
    setObjectName(QStringLiteral("settings"));
    setWindowTitle(tr("Impostazioni"));
    setFixedWidth(440);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_picker->setObjectName(QStringLiteral("languagePicker"));
    m_picker->setAccessibleName(tr("Lingua"));
    // The empty string stands for "follow the system". This entry is row 0 and the separator row
    // 1, so the languages start at row 2; setSelection() relies on row 0.
    m_picker->addItem(tr("Lingua del sistema"), QString());
    m_picker->insertSeparator(1);
    for (const InterfaceLanguage::Language& language : InterfaceLanguage::all())
        m_picker->addItem(QString::fromUtf16(language.name), QString::fromUtf16(language.code));
    form->addRow(tr("Lingua"), m_picker);
    layout->addLayout(form);

    auto* noteLayout = new QVBoxLayout(m_note);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(
        tr("La nuova lingua vale dal prossimo avvio dell'app. Riavviando ora, l'elenco dei file si svuota."), m_note);
    text->setObjectName(QStringLiteral("restartNote"));
    text->setWordWrap(true);
    QPalette dimmed = text->palette();
    dimmed.setColor(QPalette::WindowText, AppStyle::secondary(palette()));
    text->setPalette(dimmed);
    auto* restartButton = new QPushButton(tr("Riavvia ora"), m_note);
    restartButton->setObjectName(QStringLiteral("restartNow"));
    restartButton->setAccessibleName(restartButton->text());
    connect(restartButton, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (m_restart)
            m_restart();
    });
    noteLayout->addWidget(text);
    noteLayout->addWidget(restartButton, 0, Qt::AlignLeft);
    layout->addWidget(m_note);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    // A check box does not wrap its text: the text is a label beside it, which toggles it too.
    const QString companionsText = tr("Rinomina anche i file associati (sottotitoli, .nfo, immagini)");
    m_companions->setObjectName(QStringLiteral("renameCompanions"));
    m_companions->setAccessibleName(companionsText);
    auto* companionsLabel = new ClickableLabel(companionsText, m_companions, this);
    companionsLabel->setObjectName(QStringLiteral("renameCompanionsLabel"));
    companionsLabel->setWordWrap(true);
    // The buddy ties label and box together for the keyboard and accessibility; it does not
    // forward mouse clicks.
    companionsLabel->setBuddy(m_companions);
    // Set before toggled is connected, so that opening the dialog writes nothing back.
    m_companions->setChecked(m_model ? m_model->renamesCompanions() : m_settings->renamesCompanions());
    connect(m_companions, &QCheckBox::toggled, this, [this](bool on) {
        if (m_model)
            m_model->setRenamesCompanions(on);
        else
            m_settings->setRenamesCompanions(on);
    });
    if (m_model) {
        // Follows changes made elsewhere. setChecked() emits toggled only when the state differs,
        // so a change that started at this box stops here instead of going round.
        connect(m_model, &AppModel::renamesCompanionsChanged, this,
            [this] { m_companions->setChecked(m_model->renamesCompanions()); });
    }
    auto* companionsRow = new QHBoxLayout;
    companionsRow->setSpacing(6);
    companionsRow->addWidget(m_companions, 0, Qt::AlignTop);
    companionsRow->addWidget(companionsLabel, 1);
    layout->addLayout(companionsRow);
    layout->addStretch(1);

    const int row = m_selection ? m_picker->findData(*m_selection) : 0;
    // Also done before connecting, so that showing the stored language does not store it again.
    m_picker->setCurrentIndex(row);
    connect(m_picker, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString code = m_picker->itemData(index).toString();
        setSelection(code.isEmpty() ? std::nullopt : std::optional<QString>(code));
    });
    update();
}

// An empty code goes back to the system's language.
void SettingsView::setSelection(const std::optional<QString>& code)
{
    m_selection = code;
    m_settings->setLanguage(code);
    const int row = code ? m_picker->findData(*code) : 0;
    // Moving the picker emits currentIndexChanged, which calls this method again with the same
    // code; the rows then match and the nested call goes no further.
    if (m_picker->currentIndex() != row)
        m_picker->setCurrentIndex(row);
    update();
}

QString SettingsView::languageForNextLaunch() const
{
    // The system's choice is resolved to an actual language, so picking "Lingua del sistema" shows
    // no note when the interface already speaks that language.
    return m_selection ? *m_selection : InterfaceLanguage::fromSystem(m_systemLanguages);
}

bool SettingsView::showsRestartNote() const
{
    return languageForNextLaunch() != m_languageInUse;
}

// Hides QWidget::update(): a plain update() in this class refreshes the note and does not ask for
// a repaint.
void SettingsView::update()
{
    m_note->setVisible(showsRestartNote());
    // The width is fixed, so only the height follows the note as it comes and goes.
    adjustSize();
}
