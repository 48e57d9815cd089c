#include "renamecommand.h"

#include "compiledtemplate.h"
#include "filenameparser.h"
#include "platform/filesystem.h"
#include "renamer.h"
#include "renameplanner.h"
#include "renametemplate.h"
#include "videofiles.h"

#include <QDir>
#include <QSet>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

int usageError(const char* text)
{
    std::fprintf(stderr, "tramello-cli: %s\n", text);
    return 2;
}

void writeLine(const QStringList& fields)
{
    const QByteArray line = fields.join(u'\t').toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

QString statusWord(RenameStatus::Case kind)
{
    switch (kind) {
    case RenameStatus::Case::ready:
        return u"ready"_s;
    case RenameStatus::Case::unchanged:
        return u"unchanged"_s;
    case RenameStatus::Case::conflict:
        return u"conflict"_s;
    }
    return QString();
}

} // namespace

int runRenameCommand(const QStringList& arguments)
{
    RenameTemplate options;
    options.separator = u" "_s;
    std::optional<QString> pattern;
    bool dryRun = false;
    QStringList paths;
    bool optionsOpen = true;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsOpen && argument == u"--") {
            optionsOpen = false;
        } else if (optionsOpen && argument == u"--template") {
            if (i + 1 >= arguments.size())
                return usageError("--template takes a pattern");
            pattern = arguments[++i];
        } else if (optionsOpen && argument == u"--separator") {
            if (i + 1 >= arguments.size())
                return usageError("--separator takes a text");
            options.separator = arguments[++i];
        } else if (optionsOpen && argument == u"--clean-title") {
            options.cleanTitle = true;
        } else if (optionsOpen && argument == u"--keep-extension-case") {
            options.lowercaseExtension = false;
        } else if (optionsOpen && argument == u"--dry-run") {
            dryRun = true;
        } else {
            paths.append(argument);
        }
    }
    if (!pattern)
        return usageError("rename needs --template PATTERN");
    const Expected<CompiledTemplate, TemplateError> compiled = CompiledTemplate::compile(*pattern);
    if (!compiled) {
        std::fprintf(stderr, "%s\n", compiled.error().message(TemplateLanguage::it).toUtf8().constData());
        return 2;
    }

    // The same file reached twice (through "." or "..", or named twice) is taken once.
    QList<RenamePlanner::Rename> renames;
    QSet<QString> seen;
    for (const QString& path : collectVideoFiles(paths)) {
        const QString key = QDir::cleanPath(path);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const QString fileName = path.sliced(path.lastIndexOf(u'/') + 1);
        const MediaInfo info = FilenameParser::parse(fileName);
        const QString extension = FilenameParser::splitExtension(fileName).extension.value_or(QString());
        renames.append({path, compiled->render(info, extension, options)});
    }

    const QList<RenameStatus> statuses = RenamePlanner::plan(renames, Platform::itemExists);
    for (qsizetype i = 0; i < renames.size(); ++i) {
        QStringList fields{statusWord(statuses[i].kind()), renames[i].location, renames[i].newName};
        if (statuses[i].kind() == RenameStatus::Case::conflict)
            fields.append(statuses[i].reason());
        writeLine(fields);
    }
    if (dryRun) {
        std::fflush(stdout);
        return 0;
    }

    bool anyFailed = false;
    for (qsizetype i = 0; i < renames.size(); ++i) {
        if (statuses[i].kind() != RenameStatus::Case::ready)
            continue;
        const Expected<QString, Renamer::Failure> renamed = Renamer::rename(renames[i].location, renames[i].newName);
        if (renamed) {
            writeLine({u"renamed"_s, renames[i].location, renames[i].newName});
        } else {
            anyFailed = true;
            writeLine({u"failed"_s, renames[i].location, renames[i].newName, renamed.error().description()});
        }
    }
    std::fflush(stdout);
    return anyFailed ? 1 : 0;
}
