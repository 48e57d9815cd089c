// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/renamejournal.h"

#include "rename/filepaths.h"
#include "rename/teststop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr char planSuffix[] = ".jsonl.new";
constexpr char batchSuffix[] = ".jsonl";

// JSON string contents: the few characters JSON requires escaped, everything else as UTF-8.
void appendJsonString(QByteArray& out, QStringView text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            static constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        } else {
            out += c;
        }
    }
    out += '"';
}

void appendField(QByteArray& out, const char* key, QStringView value)
{
    out += ",\"";
    out += key;
    out += "\":";
    appendJsonString(out, value);
}

void appendField(QByteArray& out, const char* key, qsizetype value)
{
    out += ",\"";
    out += key;
    out += "\":";
    out += QByteArray::number(value);
}

// {"record":"KIND" … — the caller appends its fields and closes the line.
QByteArray recordStart(const char* kind)
{
    QByteArray line;
    line.reserve(96);
    line += "{\"record\":\"";
    line += kind;
    line += '"';
    return line;
}

void closeRecord(QByteArray& line)
{
    line += "}\n";
}

// The folder that holds every path: their common leading components.
QString commonFolder(const QList<QList<Renamer::Move>>& groups)
{
    QString common;
    bool first = true;
    for (const QList<Renamer::Move>& group : groups) {
        for (const Renamer::Move& move : group) {
            const QStringView folder = FilePaths::folderOf(move.from);
            if (first) {
                common = folder.toString();
                first = false;
                continue;
            }
            qsizetype same = 0;
            const qsizetype limit = std::min(common.size(), folder.size());
            while (same < limit && common.at(same) == folder.at(same))
                ++same;
            // Back to the end of a whole component.
            while (same > 0 && common.at(same - 1) != u'/')
                --same;
            common.truncate(same);
        }
    }
    if (common.size() > 1 && common.endsWith(u'/'))
        common.chop(1);
    return common;
}

std::optional<BatchKind> kindNamed(const QString& name)
{
    if (name == u"rename")
        return BatchKind::rename;
    if (name == u"undo")
        return BatchKind::undo;
    return std::nullopt;
}

std::optional<MoveStatus> statusNamed(QStringView name)
{
    if (name == u"done")
        return MoveStatus::done;
    if (name == u"failed")
        return MoveStatus::failed;
    if (name == u"reverted")
        return MoveStatus::reverted;
    if (name == u"unresolved")
        return MoveStatus::unresolved;
    return std::nullopt;
}

QUuid uuidFrom(const QJsonValue& value)
{
    return QUuid::fromString(value.toString());
}

bool removeUnlessHeld(const QString& path)
{
    return !Platform::isJournalFileHeld(path) && Platform::removeFile(path);
}

} // namespace

QString JournalError::message() const
{
    return QCoreApplication::translate("RenameJournal",
        "Tramello non può scrivere il registro delle rinomine (%1), quindi non ha rinominato nessun file.")
        .arg(error.description());
}

qsizetype JournalBatch::count(MoveStatus status) const
{
    return std::count(statuses.cbegin(), statuses.cend(), status);
}

namespace RenameJournal {

QString defaultFolder()
{
    return Platform::userStateFolder() + u"/tramello/journal"_s;
}

QString idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString timeText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString fileOf(const QString& folder, const QUuid& id)
{
    return folder + u'/' + idText(id) + QLatin1StringView(batchSuffix);
}

std::optional<JournalBatch> read(const QString& path, bool withMoves)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    JournalBatch batch;
    batch.path = path;
    bool haveHeader = false;
    qsizetype start = 0;
    // A line without its end is a record the machine stopped in the middle of: it never counts.
    for (qsizetype end = content.indexOf('\n'); end >= 0; start = end + 1, end = content.indexOf('\n', start)) {
        const QByteArrayView line(content.constData() + start, end - start);
        // Without their paths, the moves of a rename batch are only counted: the header gave
        // their number, so the line need not be decoded.
        static constexpr QByteArrayView moveStart = "{\"record\":\"move\",";
        if (haveHeader && !withMoves && batch.kind == BatchKind::rename && line.startsWith(moveStart))
            continue;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
        if (error.error != QJsonParseError::NoError || !document.isObject())
            continue;
        const QJsonObject record = document.object();
        const QString kind = record.value("record"_L1).toString();
        if (!haveHeader) {
            const std::optional<BatchKind> batchKind = kindNamed(record.value("kind"_L1).toString());
            const qsizetype moves = record.value("moves"_L1).toInteger(-1);
            if (kind != u"batch" || !batchKind || moves < 0 || record.value("format"_L1).toInt() != formatVersion)
                return std::nullopt;
            batch.id = uuidFrom(record.value("id"_L1));
            batch.time = QDateTime::fromString(record.value("time"_L1).toString(), Qt::ISODateWithMs);
            batch.kind = *batchKind;
            batch.undoes = uuidFrom(record.value("undoes"_L1));
            batch.folder = record.value("folder"_L1).toString();
            batch.statuses.fill(MoveStatus::pending, moves);
            if (batch.kind == BatchKind::undo)
                batch.reverts.fill(-1, moves);
            if (withMoves) {
                batch.groups.fill(-1, moves);
                batch.moves.resize(moves);
                batch.errors.resize(moves);
            }
            haveHeader = true;
            continue;
        }
        const qsizetype index = record.value("index"_L1).toInteger(-1);
        const bool known = index >= 0 && index < batch.statuses.size();
        if (kind == u"move") {
            if (!known)
                continue;
            if (batch.kind == BatchKind::undo)
                batch.reverts[index] = record.value("reverts"_L1).toInteger(-1);
            if (withMoves) {
                batch.groups[index] = record.value("group"_L1).toInt(-1);
                batch.moves[index] = {record.value("from"_L1).toString(), record.value("to"_L1).toString(),
                    record.value("temporary"_L1).toString()};
            }
        } else if (kind == u"planned") {
            batch.planned = true;
        } else if (kind == u"cancelled") {
            batch.cancelled = true;
        } else if (kind == u"end") {
            batch.ended = true;
        } else if (const std::optional<MoveStatus> status = statusNamed(kind); status && known) {
            batch.statuses[index] = *status;
            if (withMoves)
                batch.errors[index]
                    = record.value(*status == MoveStatus::unresolved ? "reason"_L1 : "error"_L1).toString();
        }
    }
    if (!haveHeader)
        return std::nullopt;
    return batch;
}

QList<JournalBatch> readAll(const QString& folder)
{
    QList<JournalBatch> batches;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // A plan that never reached its durable place: nothing was moved on its account.
        if (name.endsWith(QLatin1StringView(planSuffix))) {
            removeUnlessHeld(path);
            continue;
        }
        if (!name.endsWith(QLatin1StringView(batchSuffix)))
            continue;
        if (std::optional<JournalBatch> batch = read(path, false); batch && batch->planned)
            batches.append(std::move(*batch));
    }
    std::stable_sort(batches.begin(), batches.end(), [](const JournalBatch& first, const JournalBatch& second) {
        if (first.time != second.time)
            return first.time < second.time;
        return first.path < second.path;
    });
    return batches;
}

bool isRunning(const JournalBatch& batch)
{
    return !batch.ended && Platform::isJournalFileHeld(batch.path);
}

void prune(const QString& folder, int keep)
{
    const QList<JournalBatch> batches = readAll(folder);
    qsizetype excess = batches.size() - keep;
    for (const JournalBatch& batch : batches) {
        if (excess <= 0)
            break;
        if (!batch.ended)
            continue;
        if (removeUnlessHeld(batch.path))
            --excess;
    }
}

} // namespace RenameJournal

Expected<JournalWriter, JournalError> JournalWriter::begin(const QString& folder, const Plan& plan)
{
    Q_ASSERT(plan.groups);
    if (const auto error = Platform::makeDurableFolder(folder))
        return JournalError{*error};
    const QString idText = RenameJournal::idText(plan.id);
    const QString planPath = folder + u'/' + idText + QLatin1StringView(planSuffix);
    Expected<Platform::JournalFile, Platform::FileSystemError> created = Platform::JournalFile::create(planPath);
    if (!created)
        return JournalError{created.error()};
    JournalWriter writer(std::move(created.value()));

    qsizetype moveCount = 0;
    for (const QList<Renamer::Move>& group : *plan.groups)
        moveCount += group.size();
    QByteArray text = recordStart("batch");
    appendField(text, "format", qsizetype(RenameJournal::formatVersion));
    appendField(text, "id", idText);
    appendField(text, "time", RenameJournal::timeText(QDateTime::currentDateTimeUtc()));
    appendField(text, "kind", plan.kind == BatchKind::undo ? u"undo" : u"rename");
    if (plan.kind == BatchKind::undo)
        appendField(text, "undoes", RenameJournal::idText(plan.undoes));
    appendField(text, "folder", commonFolder(*plan.groups));
    appendField(text, "moves", moveCount);
    closeRecord(text);
    qsizetype index = 0;
    for (qsizetype group = 0; group < plan.groups->size(); ++group) {
        for (const Renamer::Move& move : plan.groups->at(group)) {
            QByteArray line = recordStart("move");
            appendField(line, "index", index);
            appendField(line, "group", group);
            appendField(line, "from", move.from);
            appendField(line, "to", move.to);
            if (!move.temporary.isEmpty())
                appendField(line, "temporary", move.temporary);
            if (plan.kind == BatchKind::undo && plan.reverts)
                appendField(line, "reverts", plan.reverts->value(index, -1));
            closeRecord(line);
            text += line;
            ++index;
        }
    }
    text += "{\"record\":\"planned\"}\n";

    const auto fail = [&](const Platform::FileSystemError& error) {
        Platform::removeFile(planPath);
        return JournalError{error};
    };
    const qsizetype half = text.size() / 2;
    if (const auto error = writer.m_file.append(QByteArrayView(text).first(half)))
        return fail(*error);
    TestStop::reached("plan-half");
    if (const auto error = writer.m_file.append(QByteArrayView(text).sliced(half)))
        return fail(*error);
    TestStop::reached("plan-written");
    if (const auto error = writer.m_file.sync())
        return fail(*error);
    // The plan takes its place whole, so that a batch file always holds a complete plan.
    const QString batchPath = RenameJournal::fileOf(folder, plan.id);
    if (const auto error = writer.m_file.moveTo(batchPath))
        return fail(*error);
    if (const auto error = Platform::syncFolder(folder)) {
        Platform::removeFile(batchPath);
        return JournalError{*error};
    }
    TestStop::reached("planned");
    return writer;
}

Expected<JournalWriter, JournalError> JournalWriter::resume(const JournalBatch& batch)
{
    Expected<Platform::JournalFile, Platform::FileSystemError> opened = Platform::JournalFile::openExisting(batch.path);
    if (!opened)
        return JournalError{opened.error()};
    return JournalWriter(std::move(opened.value()));
}

void JournalWriter::append(const QByteArray& line)
{
    if (m_file.append(line))
        m_healthy = false;
}

void JournalWriter::record(qsizetype index, const char* kind, const QString& text)
{
    QByteArray line = recordStart(kind);
    appendField(line, "index", index);
    if (!text.isNull())
        appendField(line, qstrcmp(kind, "unresolved") == 0 ? "reason" : "error", text);
    closeRecord(line);
    append(line);
    TestStop::reached("recorded");
}

void JournalWriter::cancelled()
{
    append("{\"record\":\"cancelled\"}\n");
}

void JournalWriter::recovery(bool finish)
{
    QByteArray line = recordStart("recovery");
    appendField(line, "action", finish ? u"finish" : u"rollback");
    appendField(line, "time", RenameJournal::timeText(QDateTime::currentDateTimeUtc()));
    closeRecord(line);
    append(line);
}

void JournalWriter::end(const QStringList& folders)
{
    // The batch counts as ended only once its moves are on the disk: after a power cut a batch
    // whose end was recorded must not find its renames lost.
    for (const QString& folder : folders) {
        if (Platform::syncFolder(folder))
            m_healthy = false;
    }
    QByteArray line = recordStart("end");
    appendField(line, "time", RenameJournal::timeText(QDateTime::currentDateTimeUtc()));
    closeRecord(line);
    append(line);
}
