// SPDX-License-Identifier: GPL-3.0-or-later

#include "settingsstore.h"

#include <QEvent>
#include <QObject>
#include <QSettings>
#include <QTimer>

namespace {

// Keeps typed preferences in one QSettings and merges its writes to disk. A setter changes the
// value in memory at once; QSettings then posts itself an update request, which the event filter
// swallows in favour of a timer that calls sync(). Most getters check the stored type and give
// nothing when the key is absent or holds another form. Numbers and the maximized flag are stored
// as text, so that they read the same before and after a trip through the file.
const QString templatesKey = QStringLiteral("templates");
const QString selectedTemplateKey = QStringLiteral("selectedTemplate");
const QString templateEditorKey = QStringLiteral("templateEditor");
const QString languageKey = QStringLiteral("language");
const QString renameCompanionsKey = QStringLiteral("renameCompanions");
const QString windowGeometryKey = QStringLiteral("windowGeometry");
const QString windowMaximizedKey = QStringLiteral("windowMaximized");
const QString columnWidthsKey = QStringLiteral("columnWidths");
const QString inspectorWidthKey = QStringLiteral("inspectorWidth");
const QString openPanelFolderKey = QStringLiteral("openPanelFolder");

// QSettings writes its file from the event loop after every change. This takes that request and
// writes later instead, with whatever changed meanwhile: QSettings asks again only once its file
// was written.
class WriteCoalescer : public QObject
{
public:
    explicit WriteCoalescer(QSettings* settings)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(SettingsStore::writeDelayMilliseconds);
        // With settings as the context object, the connection goes away with it and the timer
        // can't call into a destroyed QSettings.
        QObject::connect(&m_timer, &QTimer::timeout, settings, [settings] { settings->sync(); });
        settings->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return QObject::eventFilter(watched, event);
        // A running timer is not restarted, so the delay counts from the first request: changes at
        // 0, 100 and 250 ms are written together at 300 ms, and steady typing can't put the write
        // off for ever.
        if (!m_timer.isActive())
            m_timer.start();
        // Stops the event here; passed on, it would make QSettings write at once.
        return true;
    }

private:
    QTimer m_timer;
};

} // namespace

// The coalescer installs its filter on m_settings in its constructor, so m_settings must stay
// declared before it in the class.
SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Tramello"), QStringLiteral("Tramello")))
    , m_coalescer(std::make_unique<WriteCoalescer>(m_settings.get()))
{ }

SettingsStore::SettingsStore(const QString& path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
    , m_coalescer(std::make_unique<WriteCoalescer>(m_settings.get()))
{ }

SettingsStore::~SettingsStore()
{
    // The timer goes first, then sync() writes whatever it was still holding back.
    m_coalescer.reset();
    m_settings->sync();
}

std::optional<QByteArray> SettingsStore::templates() const
{
    const QVariant value = m_settings->value(templatesKey);
    // Only binary data counts; anything else under the key reads as no value.
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void SettingsStore::setTemplates(const QByteArray& json)
{
    m_settings->setValue(templatesKey, json);
}

void SettingsStore::removeTemplates()
{
    m_settings->remove(templatesKey);
}

std::optional<QString> SettingsStore::selectedTemplate() const
{
    return text(selectedTemplateKey);
}

void SettingsStore::setSelectedTemplate(const QString& id)
{
    m_settings->setValue(selectedTemplateKey, id);
}

std::optional<QString> SettingsStore::templateEditor() const
{
    return text(templateEditorKey);
}

void SettingsStore::setTemplateEditor(const QString& mode)
{
    m_settings->setValue(templateEditorKey, mode);
}

std::optional<QString> SettingsStore::language() const
{
    return text(languageKey);
}

// No code removes the key, so that language() reads as absent again rather than as an empty text.
void SettingsStore::setLanguage(const std::optional<QString>& code)
{
    if (code)
        m_settings->setValue(languageKey, *code);
    else
        m_settings->remove(languageKey);
}

// Only a stored bool false or the exact text "false" turns this off; a missing key, "0" or "False"
// reads as on.
bool SettingsStore::renamesCompanions() const
{
    const QVariant value = m_settings->value(renameCompanionsKey);
    // A value set since the file was read is still a bool.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // A settings file keeps the flag as text.
    return value.typeId() != QMetaType::QString || value.toString() != u"false";
}

void SettingsStore::setRenamesCompanions(bool on)
{
    m_settings->setValue(renameCompanionsKey, on);
}

std::optional<QRect> SettingsStore::windowGeometry() const
{
    const QVariant value = m_settings->value(windowGeometryKey);
    // A rectangle without a positive width and height, such as 0 x 600, counts as none.
    if (value.typeId() != QMetaType::QRect || value.toRect().isEmpty())
        return std::nullopt;
    return value.toRect();
}

void SettingsStore::setWindowGeometry(const QRect& geometry)
{
    m_settings->setValue(windowGeometryKey, geometry);
}

std::optional<bool> SettingsStore::windowMaximized() const
{
    // The file keeps the flag as text.
    const std::optional<QString> value = text(windowMaximizedKey);
    // The match is exact, and a missing value equals neither text, so it falls through to none.
    if (value == u"true")
        return true;
    if (value == u"false")
        return false;
    return std::nullopt;
}

void SettingsStore::setWindowMaximized(bool maximized)
{
    // Written as text because windowMaximized() takes nothing else; a bool would read as absent
    // until the file was loaded again.
    m_settings->setValue(windowMaximizedKey, maximized ? QStringLiteral("true") : QStringLiteral("false"));
}

std::optional<QList<int>> SettingsStore::columnWidths() const
{
    // The file keeps a list of numbers as a list of texts.
    const QVariant value = m_settings->value(columnWidthsKey);
    // A list of one text comes back from an INI file as a plain text, which toStringList() turns
    // into a list of one again.
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QString)
        return std::nullopt;
    QList<int> widths;
    for (const QString& text : value.toStringList()) {
        bool ok = false;
        const int width = text.trimmed().toInt(&ok);
        // Widths belong to columns by position, so one bad entry discards them all: "120", "0"
        // gives nothing, not a list of one.
        if (!ok || width <= 0)
            return std::nullopt;
        widths.append(width);
    }
    return widths;
}

void SettingsStore::setColumnWidths(const QList<int>& widths)
{
    // Texts, since columnWidths() rejects a list of ints held in memory.
    QStringList texts;
    for (const int width : widths)
        texts.append(QString::number(width));
    m_settings->setValue(columnWidthsKey, texts);
}

std::optional<int> SettingsStore::inspectorWidth() const
{
    const std::optional<int> width = integer(inspectorWidthKey);
    if (!width || *width <= 0)
        return std::nullopt;
    return width;
}

void SettingsStore::setInspectorWidth(int width)
{
    // Stored as text for integer(), which reads through text() and would take an int as absent.
    m_settings->setValue(inspectorWidthKey, QString::number(width));
}

std::optional<QString> SettingsStore::openPanelFolder() const
{
    return text(openPanelFolderKey);
}

void SettingsStore::setOpenPanelFolder(const QString& folder)
{
    m_settings->setValue(openPanelFolderKey, folder);
}

void SettingsStore::sync()
{
    m_settings->sync();
}

// An absent key gives an invalid variant and so nothing, while an empty text is still a value.
std::optional<QString> SettingsStore::text(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<int> SettingsStore::integer(const QString& key) const
{
    const std::optional<QString> value = text(key);
    if (!value)
        return std::nullopt;
    bool ok = false;
    // The whole text must be a number that fits an int: "280" gives 280, "280px" nothing.
    const int number = value->toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}
