// SPDX-License-Identifier: GPL-3.0-or-later

#include "appmodel.h"
#include "media/filenameparser.h"
#include "settingsstore.h"
#include "template/compiledtemplate.h"

namespace {

// The canonical 36-character form, hexadecimal digits in either case; braces and other forms
// that QUuid would also read are not identifiers as they are stored.
std::optional<QUuid> readUuid(const QString& text)
{
    // Checked first because the loop relies on fixed positions: 36 characters are 32 digits and 4
    // dashes.
    if (text.size() != 36)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // Each position accepts one kind only: a dash at 8, 13, 18 and 23, a hexadecimal digit
        // elsewhere. A digit at 8 fails just as a dash at 9 does.
        if (dash ? c != u'-' : !hex)
            return std::nullopt;
    }
    return QUuid::fromString(text);
}

QString uuidText(const QUuid& id)
{
    // Written without braces, so the text has the form that readUuid accepts.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace

const QString& AppModel::sampleFileName()
{
    static const QString name = QStringLiteral("Il.Faro-Fantasma.2021.2160p.HDR.BDRip.DTS.5.1.Ita.Eng.x265-backup.mkv");
    return name;
}

// Sets the members directly, so loading emits no change signals and writes nothing back to the
// settings.
void AppModel::loadTemplates()
{
    const TemplateLanguage language = TemplateLanguage::current();
    std::optional<QList<RenameTemplate>> stored;
    if (const std::optional<QByteArray> json = m_services.settings->templates())
        stored = RenameTemplate::fromJson(*json);
    // Absent, unreadable and empty stored lists all lead to the defaults, since the rest of the
    // class takes the first template without checking.
    QList<RenameTemplate> loaded = stored && !stored->isEmpty() ? *stored : RenameTemplate::defaults(language);
    for (RenameTemplate& loadedTemplate : loaded) {
        if (const auto localized = RenameTemplate::localizedPattern(loadedTemplate.pattern, language))
            loadedTemplate.pattern = *localized;
    }
    m_templates = std::move(loaded);

    // The first template is the fallback, replaced only if the stored id is well formed and
    // belongs to a loaded template.
    m_selectedTemplateID = m_templates.constFirst().id;
    if (const std::optional<QString> text = m_services.settings->selectedTemplate()) {
        if (const std::optional<QUuid> id = readUuid(*text)) {
            const bool known = std::any_of(m_templates.cbegin(), m_templates.cend(),
                [&](const RenameTemplate& candidate) { return candidate.id == *id; });
            if (known)
                m_selectedTemplateID = *id;
        }
    }
}

// The reference points into m_templates, so it must not be kept across a change of the list.
const RenameTemplate& AppModel::selectedTemplate() const
{
    for (const RenameTemplate& candidate : m_templates) {
        if (candidate.id == m_selectedTemplateID)
            return candidate;
    }
    return m_templates.constFirst();
}

// Replaces the list and signals only if it differs. Saving and recomputing are left to the caller,
// and so is keeping the selected id valid.
void AppModel::setTemplates(QList<RenameTemplate> templates)
{
    Q_ASSERT(!templates.isEmpty());
    if (m_templates == templates)
        return;
    m_templates = std::move(templates);
    Q_EMIT templatesChanged();
}

void AppModel::setSelectedTemplateID(const QUuid& id)
{
    if (m_selectedTemplateID == id)
        return;
    m_selectedTemplateID = id;
    Q_EMIT selectedTemplateIDChanged();
}

void AppModel::saveTemplates()
{
    m_services.settings->setTemplates(RenameTemplate::toJson(m_templates));
    m_services.settings->setSelectedTemplate(uuidText(m_selectedTemplateID));
}

// An unknown id is ignored, so the selection cannot be moved to a template that is not in the
// list.
void AppModel::selectTemplate(const QUuid& id)
{
    const bool known = std::any_of(
        m_templates.cbegin(), m_templates.cend(), [&](const RenameTemplate& candidate) { return candidate.id == id; });
    if (!known)
        return;
    setSelectedTemplateID(id);
    saveTemplates();
    recompute();
}

// The template is matched by id, so an edit may change everything but that. An edit that changes
// nothing ends before saving and recomputing.
void AppModel::updateTemplate(const RenameTemplate& edited)
{
    const auto found = std::find_if(m_templates.cbegin(), m_templates.cend(),
        [&](const RenameTemplate& candidate) { return candidate.id == edited.id; });
    if (found == m_templates.cend() || *found == edited)
        return;
    // The edit is made on a copy, because setTemplates compares the new list with m_templates to
    // decide whether to signal.
    QList<RenameTemplate> templates = m_templates;
    templates[found - m_templates.cbegin()] = edited;
    setTemplates(std::move(templates));
    saveTemplates();
    recomputeInBackground();
}

void AppModel::newTemplate()
{
    const TemplateLanguage language = TemplateLanguage::current();
    RenameTemplate created;
    created.id = QUuid::createUuid();
    created.name = tr("Nuovo template");
    const auto pattern = RenameTemplate::localizedPattern(u"{titolo}< ({anno})>", language);
    // If the pattern cannot be put into the current language, the new template falls back to the
    // title field alone.
    created.pattern = pattern ? *pattern : QStringLiteral("{titolo}");
    created.separator = QStringLiteral(" ");
    created.cleanTitle = false;
    created.lowercaseExtension = true;
    addTemplate(created);
}

// The list is extended before the selection moves, so listeners of the selection signal already
// find the new template in it.
void AppModel::addTemplate(const RenameTemplate& added)
{
    QList<RenameTemplate> templates = m_templates;
    templates.append(added);
    setTemplates(std::move(templates));
    setSelectedTemplateID(added.id);
    saveTemplates();
    recompute();
}

void AppModel::duplicateTemplate()
{
    RenameTemplate copy = selectedTemplate();
    // A fresh id is needed because selection, editing and deletion all tell templates apart by id
    // alone.
    copy.id = QUuid::createUuid();
    copy.name = tr("Copia di %1").arg(copy.name);
    addTemplate(copy);
}

// The last template is never deleted. Otherwise the first of the remaining ones becomes selected:
// deleting B from A, B, C selects A.
void AppModel::deleteTemplate()
{
    if (m_templates.size() < 2)
        return;
    QList<RenameTemplate> templates = m_templates;
    templates.removeIf([&](const RenameTemplate& candidate) { return candidate.id == m_selectedTemplateID; });
    if (templates.isEmpty())
        return;
    // Until the next call the selected id names a removed template; selectedTemplate then returns
    // the first one, which is also the one about to be selected.
    setTemplates(std::move(templates));
    setSelectedTemplateID(m_templates.constFirst().id);
    saveTemplates();
    recompute();
}

// Appends the defaults to the user's own templates instead of replacing them. The selection stays
// the same, so the new names need no recompute.
void AppModel::restoreDefaultTemplates()
{
    setTemplates(m_templates + RenameTemplate::defaults(TemplateLanguage::current()));
    saveTemplates();
}

QString AppModel::samplePreview() const
{
    // Asked after every change of the template: the fixed sample is read once.
    static const MediaInfo sample = FilenameParser::parse(sampleFileName());
    const RenameTemplate& selected = selectedTemplate();
    const auto compiled = CompiledTemplate::compile(selected.pattern);
    // A pattern that does not compile shows a dash in place of a name.
    if (!compiled)
        return QString(QChar(0x2014));
    return compiled->render(sample, QStringLiteral("mkv"), selected);
}
