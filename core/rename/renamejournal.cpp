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
#include <QStringEncoder>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <iterator>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// Keeps the journal of rename batches: one file per batch, one JSON record per line. A writer puts
// the whole plan in a file with a temporary suffix, makes it durable and moves it to its final
// name; from then on status records are appended as moves are made, with an end record last.
// Reading replays the lines in order, so the last status of a move counts, and a batch without an
// end record shows as interrupted or still running. The moves are tied together by their index in
// the plan. Old batches that have ended are pruned by age.
constexpr char planSuffix[] = ".jsonl.new";
constexpr char batchSuffix[] = ".jsonl";

// Lines of records, built straight into bytes: a plan of thousands of moves is written before
// every batch, so each path is encoded once, into place.
class Lines
{
public:
    // The string is sized in advance and used as a plain buffer; m_used tells how much of it is
    // real text. A guess that is too low costs only a growth in room.
    explicit Lines(size_t expected = 128) { m_bytes.resize(expected); }

    // {"record":"KIND"; fields follow, and close() ends the line.
    Lines& record(std::string_view kind)
    {
        // The readers compare the first bytes of a line with "{\"record\":\"move\"," and
        // "{\"record\":\"end\"", so this layout, without spaces and with the record field first,
        // must not change. Kinds and keys are written unescaped and must be plain text.
        raw("{\"record\":\"");
        raw(kind);
        raw("\"");
        return *this;
    }

    Lines& field(std::string_view key, QStringView value)
    {
        key_(key);
        raw("\"");
        // UTF-8 needs at most three bytes per UTF-16 unit: a surrogate pair is two units but four
        // bytes. The space is reserved without moving m_used, so the bytes do not count until they
        // are accepted below.
        char* const first = room(size_t(value.size()) * 3);
        char* const end = m_encoder.appendToBuffer(first, value);
        // Nearly every path needs no escape; the others are written again, escaped.
        const auto needsEscape = [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; };
        if (std::none_of(first, end, needsEscape)) {
            m_used = size_t(end - m_bytes.data());
        } else {
            // Copied out because the escaped text is written over the same place, and room may
            // move the buffer. The three bytes a"b become the four bytes a\"b.
            const std::string plain(first, end);
            for (const char c : plain) {
                // Taken as unsigned, since char may be signed: the bytes of an accented letter,
                // from 0x80 up, would then be negative and pass for control characters.
                const auto byte = static_cast<unsigned char>(c);
                if (c == '"' || c == '\\') {
                    raw("\\");
                    raw(std::string_view(&c, 1));
                } else if (byte < 0x20) {
                    static constexpr char hex[] = "0123456789abcdef";
                    const char escaped[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
                    raw(std::string_view(escaped, sizeof(escaped)));
                } else {
                    raw(std::string_view(&c, 1));
                }
            }
        }
        raw("\"");
        return *this;
    }

    Lines& field(std::string_view key, qsizetype value)
    {
        key_(key);
        // A 64-bit number takes at most 20 characters with its sign, so 24 are enough and to_chars
        // cannot run out of space.
        char* const first = room(24);
        m_used = size_t(std::to_chars(first, first + 24, value).ptr - m_bytes.data());
        return *this;
    }

    Lines& close()
    {
        raw("}\n");
        return *this;
    }

    Lines& raw(std::string_view text)
    {
        // The text must not point into this object's own bytes, as room may reallocate them before
        // the copy.
        std::copy(text.cbegin(), text.cend(), room(text.size()));
        m_used += text.size();
        return *this;
    }

    // The view is good until the next write to this object or its end.
    std::string_view bytes() const { return std::string_view(m_bytes.data(), m_used); }

private:
    void key_(std::string_view key)
    {
        raw(",\"");
        raw(key);
        raw("\":");
    }

    // Room for at least size more bytes after the used ones.
    char* room(size_t size)
    {
        // Grows at least twofold, so that many small writes cost few reallocations: with 120 of
        // 128 bytes used, asking for 20 more gives 256. A pointer from an earlier call is invalid
        // after a growth.
        if (m_used + size > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_used + size));
        return m_bytes.data() + m_used;
    }

    std::string m_bytes;
    size_t m_used = 0;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

// The folder that holds every path: their common leading components.
QString commonFolder(const QList<QList<Renamer::Move>>& groups)
{
    QString common;
    bool first = true;
    for (const QList<Renamer::Move>& group : groups) {
        for (const Renamer::Move& move : group) {
            // Most files of a batch share a folder: one comparison of that folder suffices.
            if (!first && move.from.startsWith(common) && move.from.indexOf(u'/', common.size()) < 0)
                continue;
            const QStringView folder = FilePaths::folderOf(move.from);
            if (first) {
                common = folder.toString();
                first = false;
                continue;
            }
            // Of "/v/anno1/" and "/v/anno2/" the first 7 characters agree, which would cut a name
            // in two. Stepping back to the last slash leaves "/v/", and the slash is dropped at
            // the end.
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
    // The size check keeps the root, "/", from becoming an empty string.
    if (common.size() > 1 && common.endsWith(u'/'))
        common.chop(1);
    return common;
}

// The names must match those begin writes. An unknown one makes read refuse the whole file.
std::optional<BatchKind> kindNamed(const QString& name)
{
    if (name == u"rename")
        return BatchKind::rename;
    if (name == u"undo")
        return BatchKind::undo;
    return std::nullopt;
}

// The pending status has no name here: it is what a move has until a status record is found. Other
// kinds of record give no status, and read passes over those it does not know.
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

// A missing or malformed value gives the null id.
QUuid uuidFrom(const QJsonValue& value)
{
    return QUuid::fromString(value.toString());
}

// The time a new batch begins: never the same millisecond as an earlier batch of this process,
// so that batches made in quick succession keep their order in the history.
QDateTime batchTime()
{
    static std::atomic<qint64> last{0};
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 previous = last.load();
    // If another thread changes last in between, the exchange fails, loads the new value into
    // previous and the loop tries again. With last at 1000 and the clock still at 1000 the batch
    // gets 1001; a clock set back is outrun in the same way.
    do {
        now = std::max(now, previous + 1);
    } while (!last.compare_exchange_weak(previous, now));
    return QDateTime::fromMSecsSinceEpoch(now, Qt::UTC);
}

// True only when the file is really gone, which prune relies on for its count.
bool removeUnlessHeld(const QString& path)
{
    return !Platform::isJournalFileHeld(path) && Platform::removeFile(path);
}

// The time of a batch from its first record alone.
std::optional<QDateTime> headerTime(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readLine(1 << 16);
    // A first line that is cut off or longer than the limit gives no time, and prune then leaves
    // that file alone.
    if (!line.endsWith('\n'))
        return std::nullopt;
    const QJsonObject header = QJsonDocument::fromJson(line).object();
    if (header.value("record"_L1).toString() != u"batch")
        return std::nullopt;
    return QDateTime::fromString(header.value("time"_L1).toString(), Qt::ISODateWithMs);
}

// Whether the last whole record of a file is its end, read from the file's tail alone.
bool endsWithEnd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr qint64 tail = 4096;
    // Starting in the middle of a line does no harm: the search below looks for line breaks, and
    // an end record is far shorter than the tail.
    if (size > tail && !file.seek(size - tail))
        return false;
    QByteArray bytes = file.readAll();
    // First drops an unfinished last line, then the line break before it, so that what follows the
    // next break back is the last whole record. An empty file, or one with no line break, ends up
    // as empty bytes and gives false.
    bytes.truncate(bytes.lastIndexOf('\n') + 1);
    bytes.chop(1);
    return bytes.sliced(bytes.lastIndexOf('\n') + 1).startsWith("{\"record\":\"end\"");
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
    // Milliseconds are kept because batches are sorted by this time once it is read back, and
    // batchTime may set them only one apart.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QString fileOf(const QString& folder, const QUuid& id)
{
    return folder + u'/' + idText(id) + QLatin1StringView(batchSuffix);
}

// Gives nothing when the file cannot be opened or has no valid header. Without withMoves the
// groups, moves and errors stay empty, while statuses still has one entry per move.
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
        // A damaged line is skipped rather than ending the reading, so the records after it still
        // count.
        if (error.error != QJsonParseError::NoError || !document.isObject())
            continue;
        const QJsonObject record = document.object();
        const QString kind = record.value("record"_L1).toString();
        if (!haveHeader) {
            const std::optional<BatchKind> batchKind = kindNamed(record.value("kind"_L1).toString());
            const qsizetype moves = record.value("moves"_L1).toInteger(-1);
            // The first readable record must be a batch header of this format, with a known kind
            // and a number of moves. Otherwise the file is not taken for a batch at all.
            if (kind != u"batch" || !batchKind || moves < 0 || record.value("format"_L1).toInt() != formatVersion)
                return std::nullopt;
            batch.id = uuidFrom(record.value("id"_L1));
            batch.time = QDateTime::fromString(record.value("time"_L1).toString(), Qt::ISODateWithMs);
            batch.kind = *batchKind;
            batch.undoes = uuidFrom(record.value("undoes"_L1));
            batch.folder = record.value("folder"_L1).toString();
            // Sized from the header, so the later records only fill in entries by index, and a
            // move with no record still has its place.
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
        // An index outside the plan, or a missing one, must not reach the lists below.
        const bool known = index >= 0 && index < batch.statuses.size();
        if (kind == u"move") {
            if (!known)
                continue;
            // Read even without withMoves, because the history needs to know which moves an undo
            // put back. That is why the shortcut above is for rename batches only.
            if (batch.kind == BatchKind::undo)
                batch.reverts[index] = record.value("reverts"_L1).toInteger(-1);
            if (withMoves) {
                batch.groups[index] = record.value("group"_L1).toInt(-1);
                const QString from = record.value("from"_L1).toString();
                const QString temporary = record.value("temporary"_L1).toString();
                batch.moves[index] = {from, FilePaths::sibling(from, record.value("to"_L1).toString()),
                    temporary.isEmpty() ? QString() : FilePaths::sibling(from, temporary)};
            }
        } else if (kind == u"planned") {
            batch.planned = true;
        } else if (kind == u"cancelled") {
            batch.cancelled = true;
        } else if (kind == u"end") {
            batch.ended = true;
        } else if (const std::optional<MoveStatus> status = statusNamed(kind); status && known) {
            // A later record replaces an earlier one: a move put back with its group has "done"
            // and then "failed", and ends as failed.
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

// Also clears away abandoned plan files, so listing the journal can change the folder. The batches
// come back oldest first.
QList<JournalBatch> readAll(const QString& folder)
{
    QList<JournalBatch> batches;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // A plan that never reached its durable place: nothing was moved on its account.
        if (name.endsWith(QLatin1StringView(planSuffix))) {
            // A held plan file belongs to a writer that is still preparing its batch and must
            // stay.
            removeUnlessHeld(path);
            continue;
        }
        if (!name.endsWith(QLatin1StringView(batchSuffix)))
            continue;
        // The planned record closes the plan, so a file without it does not hold a whole plan and
        // is left out.
        if (std::optional<JournalBatch> batch = read(path, false); batch && batch->planned)
            batches.append(std::move(*batch));
    }
    std::stable_sort(batches.begin(), batches.end(), [](const JournalBatch& first, const JournalBatch& second) {
        // The path settles equal times, so that the order is the same at each reading.
        if (first.time != second.time)
            return first.time < second.time;
        return first.path < second.path;
    });
    return batches;
}

// The held file tells a batch still at work from one that was interrupted. The ended flag is as
// old as the reading of the batch.
bool isRunning(const JournalBatch& batch)
{
    return !batch.ended && Platform::isJournalFileHeld(batch.path);
}

void prune(const QString& folder, int keep)
{
    // Most batches end with fewer files than are kept: then nothing is read at all.
    const QDir dir(folder);
    const QStringList names = dir.entryList({u"*"_s + QLatin1StringView(batchSuffix)}, QDir::Files | QDir::Hidden);
    if (names.size() <= keep)
        return;
    struct Kept
    {
        QString path;
        QDateTime time;
        bool ended;
    };
    QList<Kept> batches;
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        // A file without a readable header is neither counted nor removed.
        if (const std::optional<QDateTime> time = headerTime(path))
            batches.append({path, *time, endsWithEnd(path)});
    }
    std::stable_sort(batches.begin(), batches.end(), [](const Kept& first, const Kept& second) {
        return first.time != second.time ? first.time < second.time : first.path < second.path;
    });
    // With 53 batches and 50 to keep, 3 are to go. Batches without an end count towards the total
    // but are not removed, since recovery still needs them; the next older ended ones go in their
    // place, so more than keep may remain.
    qsizetype excess = batches.size() - keep;
    for (const Kept& batch : std::as_const(batches)) {
        if (excess <= 0)
            break;
        if (batch.ended && removeUnlessHeld(batch.path))
            --excess;
    }
}

} // namespace RenameJournal

// When this returns a writer, the plan is on the disk under its final name, and only then may the
// first file be moved. Each error path returns before that, with no file renamed.
Expected<JournalWriter, JournalError> JournalWriter::begin(const QString& folder, const Plan& plan)
{
    Q_ASSERT(plan.groups);
    if (const auto error = Platform::makeDurableFolder(folder))
        return JournalError{*error};
    const QString idText = RenameJournal::idText(plan.id);
    // The separate suffix lets readAll tell an unfinished plan from a batch.
    const QString planPath = folder + u'/' + idText + QLatin1StringView(planSuffix);
    Expected<Platform::JournalFile, Platform::FileSystemError> created = Platform::JournalFile::create(planPath);
    if (!created)
        return JournalError{created.error()};
    JournalWriter writer(std::move(created.value()));

    // Counted in advance because the header, which holds the number, is written before the moves.
    qsizetype moveCount = 0;
    for (const QList<Renamer::Move>& group : *plan.groups)
        moveCount += group.size();
    // Only a guess at the size, to spare reallocations; Lines grows if it falls short.
    qsizetype estimate = 256;
    for (const QList<Renamer::Move>& group : *plan.groups) {
        for (const Renamer::Move& move : group)
            estimate += 112 + move.from.size() + move.to.size() + move.temporary.size();
    }
    Lines text(static_cast<size_t>(estimate));
    text.record("batch")
        .field("format", qsizetype(RenameJournal::formatVersion))
        .field("id", idText)
        .field("time", RenameJournal::timeText(batchTime()))
        .field("kind", plan.kind == BatchKind::undo ? u"undo" : u"rename");
    if (plan.kind == BatchKind::undo)
        text.field("undoes", RenameJournal::idText(plan.undoes));
    text.field("folder", commonFolder(*plan.groups)).field("moves", moveCount).close();
    // Runs on across the groups, in step with the outcomes of RenameBatch: after a first group of
    // 3 moves, the next group starts at 3.
    qsizetype index = 0;
    for (qsizetype group = 0; group < plan.groups->size(); ++group) {
        for (const Renamer::Move& move : plan.groups->at(group)) {
            // A move never leaves its folder: its new and its hidden name are names only.
            text.record("move")
                .field("index", index)
                .field("group", group)
                .field("from", move.from)
                .field("to", FilePaths::fileNameView(move.to));
            if (!move.temporary.isEmpty())
                text.field("temporary", FilePaths::fileNameView(move.temporary));
            if (plan.kind == BatchKind::undo && plan.reverts)
                text.field("reverts", plan.reverts->value(index, -1));
            text.close();
            ++index;
        }
    }
    text.raw("{\"record\":\"planned\"}\n");

    // Fits only the steps before the file gets its final name, as it removes the file under the
    // plan's name.
    const auto fail = [&](const Platform::FileSystemError& error) {
        Platform::removeFile(planPath);
        return JournalError{error};
    };
    const QByteArrayView bytes(text.bytes().data(), qsizetype(text.bytes().size()));
    // Written in two parts so that the stop point between them finds half a plan on the disk.
    const qsizetype half = bytes.size() / 2;
    if (const auto error = writer.m_file.append(bytes.first(half)))
        return fail(*error);
    TestStop::reached("plan-half");
    if (const auto error = writer.m_file.append(bytes.sliced(half)))
        return fail(*error);
    TestStop::reached("plan-written");
    // The content must be durable before the rename. Otherwise a power cut could leave the final
    // name on a file whose plan is incomplete.
    if (const auto error = writer.m_file.sync())
        return fail(*error);
    // The plan takes its place whole, so that a batch file always holds a complete plan.
    const QString batchPath = RenameJournal::fileOf(folder, plan.id);
    if (const auto error = writer.m_file.moveTo(batchPath))
        return fail(*error);
    // The rename itself is durable only once the folder is synced. The file has its final name by
    // now, so it is removed under that one.
    if (const auto error = Platform::syncFolder(folder)) {
        Platform::removeFile(batchPath);
        return JournalError{*error};
    }
    TestStop::reached("planned");
    return writer;
}

// Writes no plan: the file already has one, and the records added from here on must use its
// indices.
Expected<JournalWriter, JournalError> JournalWriter::resume(const JournalBatch& batch)
{
    Expected<Platform::JournalFile, Platform::FileSystemError> opened = Platform::JournalFile::openExisting(batch.path);
    if (!opened)
        return JournalError{opened.error()};
    return JournalWriter(std::move(opened.value()));
}

JournalWriter::~JournalWriter()
{
    // Writes the "done" records still waiting, for a writer that goes away without another record.
    flush();
}

void JournalWriter::append(std::string_view line)
{
    // The waiting "done" records must go first. If move 0 is done and then put back, its "failed"
    // has to come after its "done", or the reader would take the file as renamed.
    flush();
    // A failed write is only remembered in m_healthy and not reported to the caller, so the batch
    // goes on.
    if (m_file.append(QByteArrayView(line.data(), qsizetype(line.size()))))
        m_healthy = false;
}

void JournalWriter::flush()
{
    if (m_pending.isEmpty())
        return;
    if (m_file.append(m_pending))
        m_healthy = false;
    // Cleared after a failed write as well, so the same records are not written twice.
    m_pending.clear();
    m_lastFlush = std::chrono::steady_clock::now();
}

// Only adds to m_pending. The bytes reach the file when enough have gathered, when a check of the
// clock finds the last flush old enough, before another kind of record, or when the writer is
// destroyed.
void JournalWriter::done(qsizetype index)
{
    // A write per move would cost as much as the move: moves made are written in small bunches, as
    // losing the last of them costs recovery nothing (it looks at the disk).
    static constexpr QByteArrayView start = "{\"record\":\"done\",\"index\":";
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), index);
    m_pending.append(start);
    m_pending.append(digits, end - digits);
    m_pending.append("}\n", 2);
    // The clock is read every few records only: reading it costs more than a record.
    if (m_pending.size() >= pendingBytes
        || (++m_sinceClock % 32 == 0 && std::chrono::steady_clock::now() - m_lastFlush >= pendingTime))
        flush();
    TestStop::reached("recorded");
}

// The kind must be a name that statusNamed knows, or read will ignore the record. A null text
// writes no field, while an empty one writes an empty field, under the key that read looks for.
void JournalWriter::record(qsizetype index, const char* kind, const QString& text)
{
    Lines line;
    line.record(kind).field("index", index);
    if (!text.isNull())
        line.field(qstrcmp(kind, "unresolved") == 0 ? "reason" : "error", text);
    append(line.close().bytes());
    TestStop::reached("recorded");
}

// Gives the moves not reached no status of their own: they stay pending, and once the end record
// follows, the history does not count them as files of the batch.
void JournalWriter::cancelled()
{
    append("{\"record\":\"cancelled\"}\n");
}

void JournalWriter::recovery(bool finish)
{
    Lines line;
    // Left in the file as a note: read has no case for this kind and changes nothing on its
    // account.
    line.record("recovery")
        .field("action", finish ? u"finish" : u"rollback")
        .field("time", RenameJournal::timeText(QDateTime::currentDateTimeUtc()));
    append(line.close().bytes());
}

void JournalWriter::end()
{
    // Not made durable: should the machine stop before the system writes it, the batch shows as
    // interrupted and recovery, looking at the disk, finds nothing or little to do. Waiting for the
    // disk here would cost more than the journal itself.
    Lines line;
    // Must be the last record, as endsWithEnd looks only at the last whole line. The append below
    // writes the waiting "done" records before it.
    line.record("end").field("time", RenameJournal::timeText(QDateTime::currentDateTimeUtc()));
    append(line.close().bytes());
}
