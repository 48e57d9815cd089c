// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/expected.h"
#include "platform/journalfile.h"
#include "rename/renamer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <chrono>
#include <optional>
#include <string_view>

// What a batch did: renamed files, or put the files of an earlier batch back.
enum class BatchKind {
    rename,
    undo,
};

// What became of one planned move, as its last record says.
enum class MoveStatus : quint8 {
    // Not reached yet (or the batch stopped before it).
    pending,
    // The file has its new name.
    done,
    // The file kept its name: its move failed, or a later move of its group did.
    failed,
    // Moved, then put back by a recovery that rolled the batch back.
    reverted,
    // A recovery could not tell where the file is and left it.
    unresolved,
};

// The journal could not be written, so nothing was moved.
struct JournalError
{
    Platform::FileSystemError error;

    QString message() const;
};

// One batch as its journal file tells it.
struct JournalBatch
{
    QString path;
    QUuid id;
    QDateTime time;
    BatchKind kind = BatchKind::rename;
    // For an undo, the batch it put back.
    QUuid undoes;
    // The folder that holds every file of the batch.
    QString folder;
    // Every planned move was written and made durable; before that nothing moved.
    bool planned = false;
    bool cancelled = false;
    bool ended = false;
    // One entry per planned move, in the plan's order.
    QList<MoveStatus> statuses;
    // For an undo, per move: the move of the undone batch it reverses, or -1.
    QList<qsizetype> reverts;
    // Read with the moves only: per move its group, and the moves themselves.
    QList<int> groups;
    QList<Renamer::Move> moves;
    QStringList errors;

    qsizetype count(MoveStatus status) const;
};

// The rename journal: one file per batch in a folder of the user's state, written ahead of every
// move so that a batch cut short by a crash can be finished or rolled back, and kept as history.
namespace RenameJournal {

inline constexpr int keptBatches = 100;
inline constexpr int formatVersion = 1;

// $XDG_STATE_HOME/tramello/journal, or ~/.local/state/tramello/journal.
QString defaultFolder();
// The file of a batch, once its plan is durable.
QString fileOf(const QString& folder, const QUuid& id);
// The batch's text form of its id: the canonical upper-case UUID.
QString idText(const QUuid& id);
// The time as the journal and history write it: ISO 8601 in UTC, with milliseconds.
QString timeText(const QDateTime& time);

// Reads one batch file; nothing when it is not one (no readable first record). withMoves reads
// the moves themselves too, otherwise only their outcomes.
std::optional<JournalBatch> read(const QString& path, bool withMoves);
// Every batch of the folder, oldest first, without their moves. Files left by a plan that was never
// made durable (nothing moved then) are removed on the way unless a process still writes them.
QList<JournalBatch> readAll(const QString& folder);
// Whether a process is running the batch now (the journal files of running batches are locked).
bool isRunning(const JournalBatch& batch);
// Removes the oldest finished batches beyond keep; unfinished ones stay for recovery.
void prune(const QString& folder, int keep = keptBatches);

} // namespace RenameJournal

// Writes one batch's file: the plan, durable before anything moves, then each outcome as it comes.
class JournalWriter
{
public:
    struct Plan
    {
        QUuid id;
        BatchKind kind = BatchKind::rename;
        QUuid undoes;
        // The moves, group after group; the first move of a group is the video.
        const QList<QList<Renamer::Move>>* groups = nullptr;
        // For an undo: per move (in order across the groups), the move of the undone batch.
        const QList<qsizetype>* reverts = nullptr;
    };

    // Creates the folder if needed and writes the plan durably; fails when any of it fails, and
    // then nothing of the batch is left in the folder.
    static Expected<JournalWriter, JournalError> begin(const QString& folder, const Plan& plan);
    // Goes on writing an unfinished batch (for its recovery); fails while another process holds it.
    static Expected<JournalWriter, JournalError> resume(const JournalBatch& batch);

    void done(qsizetype index);
    void failed(qsizetype index, const QString& error) { record(index, "failed", error); }
    void reverted(qsizetype index) { record(index, "reverted"); }
    void unresolved(qsizetype index, const QString& reason) { record(index, "unresolved", reason); }
    void cancelled();
    void recovery(bool finish);
    // Closes the batch: nothing is recorded after this.
    void end();

    JournalWriter(JournalWriter&&) noexcept = default;
    JournalWriter& operator=(JournalWriter&&) noexcept = default;
    // Writes what is still held back.
    ~JournalWriter();

    const QString& path() const { return m_file.path(); }
    // Whether every record so far was written. A record lost is no danger (recovery looks at the
    // disk), so the batch goes on.
    bool healthy() const { return m_healthy; }

private:
    explicit JournalWriter(Platform::JournalFile file)
        : m_file(std::move(file))
    { }
    void record(qsizetype index, const char* kind, const QString& text = QString());
    void append(std::string_view line);
    void flush();

    // Records of moves made wait at most this much, or this long, before they are written.
    static constexpr qsizetype pendingBytes = 16 * 1024;
    static constexpr std::chrono::milliseconds pendingTime{20};

    Platform::JournalFile m_file;
    QByteArray m_pending;
    std::chrono::steady_clock::time_point m_lastFlush = std::chrono::steady_clock::now();
    unsigned m_sinceClock = 0;
    bool m_healthy = true;
};
