// SPDX-License-Identifier: GPL-3.0-or-later

#include "rename/batchrecovery.h"

#include "platform/filesystem.h"
#include "platform/journalfile.h"
#include "rename/filepaths.h"
#include "rename/teststop.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QSet>

namespace BatchRecovery {

namespace {

// Where a file of the plan is: at one of its names, or, halfway through a move made with a hard
// link and an unlink, at two neighbouring names that are one file.
enum class Where {
    // The plan's names come in the order old, temporary, new; the paired values below are the
    // halfway states, where the file still has its earlier name and already has the later one.
    from,
    temporary,
    to,
    fromAndTemporary,
    temporaryAndTo,
    // Found only for a move planned without a temporary name; with one, the old and new names are
    // not neighbours and the pair counts as unknown.
    fromAndTo,
    unknown,
};

struct Position
{
    Where where = Where::unknown;
    // Filled only for unknown; bringForward and bringBack pass it on as the reason the file was
    // left alone.
    QString reason;
};

// The texts are marked where they are written, in the context they are looked up in.
QString translated(const char* text)
{
    return QCoreApplication::translate("BatchRecovery", text);
}

// The exact names of a folder's entries, read once per folder: on a volume that ignores letter
// case both spellings of a name find the file, and only the listing says which one it has.
class FolderNames
{
public:
    bool contains(const QString& path)
    {
        const QString folder = FilePaths::folderOf(path).toString();
        auto found = m_names.find(folder);
        if (found == m_names.end()) {
            // QDir leaves out hidden and system entries unless asked, and a name missing from this
            // set would be taken for a spelling the file does not have.
            const QStringList names
                = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            found = m_names.insert(folder, QSet<QString>(names.cbegin(), names.cend()));
        }
        // The set compares letter case exactly, which the lookup on the disk may not do.
        return found->contains(FilePaths::fileName(path));
    }

private:
    QHash<QString, QSet<QString>> m_names;
};

// Only looks, and changes nothing. It asks for the identity of each planned name and decides from
// those that exist: one name gives the position, none is unknown, and two count as a halfway move
// only if they are neighbours in the plan and the same file with exactly two links.
Position locate(const Renamer::Move& move, FolderNames& names)
{
    struct Name
    {
        // Points into the move itself, so that at() below can tell the names apart by address
        // rather than by text.
        const QString* path;
        std::optional<Platform::ItemIdentity> identity;
    };
    // The order old, temporary, new matters: the test for neighbours further down works on
    // positions in this list.
    QList<Name> planned{{&move.from, Platform::itemIdentity(move.from)}};
    if (!move.temporary.isEmpty())
        planned.append({&move.temporary, Platform::itemIdentity(move.temporary)});
    // A move that keeps its name gets no second entry, or one file would be counted as present
    // twice.
    if (move.to != move.from)
        planned.append({&move.to, Platform::itemIdentity(move.to)});
    Name& from = planned.first();
    Name& to = planned.last();
    // Changing "Film.mkv" to "film.mkv" on a volume that ignores case finds the same file twice,
    // though it has one name. The spelling that is not in the listing is dropped, so the count
    // below sees one. Two real hard links that differ in case are both listed, and both stay.
    if (&from != &to && from.identity && to.identity && from.identity->sameFile(*to.identity)
        && FilePaths::sameIgnoringCase(FilePaths::fileName(move.from), FilePaths::fileName(move.to))) {
        // One file found under both spellings: the one in the listing is its name.
        if (!names.contains(move.from))
            from.identity.reset();
        if (!names.contains(move.to))
            to.identity.reset();
    }

    // Positions in the planned list of the names that exist, in ascending order.
    QList<qsizetype> present;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (planned.at(i).identity)
            present.append(i);
    }
    const auto at = [&](qsizetype i) {
        const QString* path = planned.at(i).path;
        return path == &move.from ? Where::from : path == &move.to ? Where::to : Where::temporary;
    };
    if (present.size() == 1)
        return {at(present.first()), QString()};
    if (present.isEmpty()) {
        return {Where::unknown,
            translated(QT_TRANSLATE_NOOP("BatchRecovery",
                           "Non c'è né «%1» né «%2»: il file è stato spostato o cancellato nel frattempo, quindi è "
                           "stato lasciato "
                           "com'è."))
                .arg(FilePaths::fileName(move.from), FilePaths::fileName(move.to))};
    }
    // With a temporary name the list is 0, 1, 2: finding 0 and 1, or 1 and 2, fits an interrupted
    // step, while 0 and 2 does not and falls through to unknown.
    if (present.size() == 2 && present.at(1) == present.at(0) + 1) {
        const Platform::ItemIdentity& first = *planned.at(present.at(0)).identity;
        const Platform::ItemIdentity& second = *planned.at(present.at(1)).identity;
        // Two links means that these two names are all the file has, so removing one leaves
        // exactly the other. A file with a further hard link elsewhere has three and is left
        // alone.
        if (first.sameFile(second) && first.links == 2) {
            const Where earlier = at(present.at(0));
            const Where later = at(present.at(1));
            if (earlier == Where::from && later == Where::temporary)
                return {Where::fromAndTemporary, QString()};
            if (earlier == Where::temporary && later == Where::to)
                return {Where::temporaryAndTo, QString()};
            return {Where::fromAndTo, QString()};
        }
    }
    // At least two names exist here and no single step explains them; the text gives the first
    // two.
    return {Where::unknown,
        translated(QT_TRANSLATE_NOOP("BatchRecovery",
                       "Ci sono sia «%1» sia «%2»: non si può sapere quale sia il file della rinomina, quindi sono "
                       "stati lasciati "
                       "com'è."))
            .arg(FilePaths::fileName(*planned.at(present.at(0)).path),
                FilePaths::fileName(*planned.at(present.at(1)).path))};
}

// What bringing one file to a name did.
struct Brought
{
    enum class Kind {
        // The file was found at the wanted name and nothing was touched.
        already,
        moved,
        // The file rests at the name opposite to the wanted one: the old name when going forward,
        // the new one when going back. The callers choose the status to record by this.
        failed,
        // The file is at neither end for certain, or still has two names, so neither done nor
        // failed would be true of it.
        unresolved,
    };
    Kind kind = Kind::already;
    // Where the file was before.
    QString from;
    QString reason;
};

Brought failedAt(const QString& from, const Renamer::Failure& failure)
{
    return {Brought::Kind::failed, from, failure.description()};
}

// Gives the file its new name, from wherever the plan says it may be.
Brought bringForward(const Renamer::Move& move, const Position& position)
{
    switch (position.where) {
    case Where::to:
        return {Brought::Kind::already, move.to, QString()};
    case Where::from: {
        const Expected<QString, Renamer::Failure> made
            = Renamer::perform(move, [] { TestStop::reached("between-steps"); });
        TestStop::reached("moved");
        if (made)
            return {Brought::Kind::moved, move.from, QString()};
        // The move stopped after its first step: the file has left its old name and sits under the
        // temporary one. Calling that failed would tell the callers that it is still at its old
        // name.
        if (!move.temporary.isEmpty() && Platform::itemExists(move.temporary) && !Platform::itemExists(move.from))
            return {Brought::Kind::unresolved, move.from, made.error().description()};
        return failedAt(move.from, made.error());
    }
    case Where::fromAndTemporary:
        // Both names are one file, so removing the old one loses no data and completes the first
        // step.
        if (!Platform::removeFile(move.from))
            return {Brought::Kind::unresolved, move.from,
                translated(QT_TRANSLATE_NOOP("BatchRecovery", "Il file ha ancora due nomi."))};
        // The file now has only its temporary name, which is the next case.
        [[fallthrough]];
    case Where::temporary: {
        const std::optional<Renamer::Failure> failed = Renamer::step(move.temporary, move.to);
        TestStop::reached("moved");
        if (!failed)
            return {Brought::Kind::moved, move.temporary, QString()};
        // No hidden name stays behind: the file takes its old name again.
        if (Renamer::step(move.temporary, move.from))
            return {Brought::Kind::unresolved, move.temporary, failed->description()};
        // The step back worked, so the file is at its old name, as failed requires; the reason
        // given is that of the step towards the new name.
        return failedAt(move.temporary, *failed);
    }
    case Where::temporaryAndTo:
    case Where::fromAndTo: {
        // The file already has its new name; taking away the earlier one is all that is left of
        // the move.
        const QString& earlier = position.where == Where::fromAndTo ? move.from : move.temporary;
        if (!Platform::removeFile(earlier))
            return {Brought::Kind::unresolved, earlier,
                translated(QT_TRANSLATE_NOOP("BatchRecovery", "Il file ha ancora due nomi."))};
        return {Brought::Kind::moved, earlier, QString()};
    }
    case Where::unknown:
        break;
    }
    return {Brought::Kind::unresolved, move.from, position.reason};
}

// Gives the file its old name again.
Brought bringBack(const Renamer::Move& move, const Position& position)
{
    // Mirrors bringForward: the halfway states are undone by removing the later name instead of
    // the earlier one.
    switch (position.where) {
    case Where::from:
        return {Brought::Kind::already, move.from, QString()};
    case Where::to: {
        if (move.to == move.from)
            return {Brought::Kind::already, move.from, QString()};
        const Expected<QString, Renamer::Failure> made
            = Renamer::perform(move.reversed(), [] { TestStop::reached("between-steps"); });
        TestStop::reached("moved");
        if (made)
            return {Brought::Kind::moved, move.to, QString()};
        // The reversed move stopped halfway, with the file gone from its new name and held under
        // the temporary one.
        if (!move.temporary.isEmpty() && Platform::itemExists(move.temporary) && !Platform::itemExists(move.to))
            return {Brought::Kind::unresolved, move.to, made.error().description()};
        return failedAt(move.to, made.error());
    }
    case Where::temporaryAndTo:
        // Undoes the second step, after which the file has only its temporary name and the next
        // case takes it to the old one.
        if (!Platform::removeFile(move.to))
            return {Brought::Kind::unresolved, move.to,
                translated(QT_TRANSLATE_NOOP("BatchRecovery", "Il file ha ancora due nomi."))};
        [[fallthrough]];
    case Where::temporary: {
        const std::optional<Renamer::Failure> failed = Renamer::step(move.temporary, move.from);
        TestStop::reached("moved");
        if (!failed)
            return {Brought::Kind::moved, move.temporary, QString()};
        // Not failed, which the callers would record as done, that is, as a file at its new name.
        return {Brought::Kind::unresolved, move.temporary, failed->description()};
    }
    case Where::fromAndTemporary:
    case Where::fromAndTo: {
        // The old name is still there, so dropping the later one completes the return without a
        // rename.
        const QString& later = position.where == Where::fromAndTo ? move.to : move.temporary;
        if (!Platform::removeFile(later))
            return {Brought::Kind::unresolved, later,
                translated(QT_TRANSLATE_NOOP("BatchRecovery", "Il file ha ancora due nomi."))};
        return {Brought::Kind::moved, later, QString()};
    }
    case Where::unknown:
        break;
    }
    return {Brought::Kind::unresolved, move.from, position.reason};
}

// Carries one batch through to the end the user chose. Each file is located on the disk just
// before it is handled, report tells the caller what happened, and set writes the outcome to the
// journal. It keeps references to the batch, journal, options and result, which must outlive it.
class Recovery
{
public:
    Recovery(const JournalBatch& batch, JournalWriter& journal, const Options& options, Result& result)
        : m_batch(batch)
        , m_journal(journal)
        , m_options(options)
        , m_result(result)
        , m_statuses(batch.statuses)
    { }

    // Takes the moves group by group, a group being a run of neighbouring moves with the same
    // number: groups 0, 0, 1 give the ranges 0 to 2 and 2 to 3, end excluded.
    void finish()
    {
        qsizetype first = 0;
        while (first < m_batch.moves.size()) {
            qsizetype last = first + 1;
            while (last < m_batch.moves.size() && m_batch.groups.at(last) == m_batch.groups.at(first))
                ++last;
            // Asked only between groups, so that cancelling does not leave a group partly handled.
            if (cancelled())
                return;
            finishGroup(first, last);
            first = last;
        }
    }

    // Goes from the last move to the first, because a later file may have taken a name that an
    // earlier one gave up. If move 0 took b to c and move 1 took a to b, move 1 must leave b
    // before move 0 can return to it.
    void rollback()
    {
        for (qsizetype index = m_batch.moves.size() - 1; index >= 0; --index) {
            if (cancelled())
                return;
            const Brought brought = back(index);
            // A file already at its old name is marked reverted only if the journal said it was
            // done; a move that never happened keeps its status. After a failure the file still
            // has its new name, hence done below. Unresolved files were recorded by back.
            if (brought.kind == Brought::Kind::moved
                || (brought.kind == Brought::Kind::already && m_statuses.at(index) == MoveStatus::done))
                set(index, MoveStatus::reverted);
            else if (brought.kind == Brought::Kind::failed)
                set(index, MoveStatus::done);
        }
    }

private:
    bool cancelled()
    {
        // Once set, the flag in the result stays set, and recover then leaves the batch unended.
        if (m_options.cancel && m_options.cancel->load())
            m_result.cancelled = true;
        return m_result.cancelled;
    }

    // Keeps a group together: when one file cannot get its new name, the others are sent back to
    // their old ones. Unresolved files are the exception and stay where they are.
    void finishGroup(qsizetype first, qsizetype last)
    {
        // The batch had already found that this group fails: all of its files go back.
        const bool failedBefore = std::any_of(m_statuses.cbegin() + first, m_statuses.cbegin() + last,
            [](MoveStatus status) { return status == MoveStatus::failed; });
        if (failedBefore) {
            for (qsizetype index = last - 1; index >= first; --index) {
                const Brought brought = back(index);
                // At its old name, the file counts as failed, with the text the journal already
                // had; set writes nothing for one that was failed before.
                if (brought.kind == Brought::Kind::moved || brought.kind == Brought::Kind::already)
                    set(index, MoveStatus::failed, m_batch.errors.at(index));
                else if (brought.kind == Brought::Kind::failed)
                    set(index, MoveStatus::done);
            }
            return;
        }
        for (qsizetype index = first; index < last; ++index) {
            const Brought brought = forward(index);
            // Only a plain failure turns the group back; an unresolved file is recorded by forward
            // and the loop goes on to the next.
            if (brought.kind != Brought::Kind::failed)
                continue;
            // Covers the whole group, including the moves after the failed one: the interrupted
            // run may already have renamed those too.
            for (qsizetype other = last - 1; other >= first; --other) {
                if (other == index)
                    continue;
                // Moves before the failed one were counted by forward, those after it were not. If
                // move 1 of 0, 1, 2 fails, move 2 is counted here and move 0 is not, so progress
                // ends at 3.
                const Brought undone = back(other, other > index);
                // These files did not fail themselves, so they carry the reason of the one that
                // did.
                if (undone.kind == Brought::Kind::moved || undone.kind == Brought::Kind::already)
                    set(other, MoveStatus::failed, brought.reason);
                else if (undone.kind == Brought::Kind::failed)
                    set(other, MoveStatus::done);
            }
            return;
        }
    }

    Brought forward(qsizetype index)
    {
        const Renamer::Move& move = m_batch.moves.at(index);
        const Brought brought = bringForward(move, locate(move, m_names));
        report(index, brought, move.to, true);
        switch (brought.kind) {
        case Brought::Kind::already:
        case Brought::Kind::moved:
            set(index, MoveStatus::done);
            break;
        case Brought::Kind::failed:
            set(index, MoveStatus::failed, brought.reason);
            break;
        case Brought::Kind::unresolved:
            set(index, MoveStatus::unresolved, brought.reason);
            break;
        }
        return brought;
    }

    // counted: the move is handled here, not only put back after a later one of its group failed.
    Brought back(qsizetype index, bool counted = true)
    {
        const Renamer::Move& move = m_batch.moves.at(index);
        const Brought brought = bringBack(move, locate(move, m_names));
        report(index, brought, move.from, counted);
        // Only this outcome is recorded here. What the others mean depends on the caller: a file
        // put back is reverted in a rollback, but failed when its group is turned back.
        if (brought.kind == Brought::Kind::unresolved)
            set(index, MoveStatus::unresolved, brought.reason);
        return brought;
    }

    void report(qsizetype index, const Brought& brought, const QString& target, bool counted)
    {
        if (counted) {
            ++m_handled;
            if (m_options.progress)
                m_options.progress(m_handled, m_batch.moves.size());
        }
        // Nothing was done to the file, so it gives no step, though it has counted as progress
        // above.
        if (brought.kind == Brought::Kind::already)
            return;
        Step step;
        step.index = index;
        step.from = brought.from;
        step.to = target;
        step.reason = brought.reason;
        step.kind = brought.kind == Brought::Kind::moved ? Step::Kind::renamed
            : brought.kind == Brought::Kind::failed      ? Step::Kind::failed
                                                         : Step::Kind::unresolved;
        // No single start and end can be given for such a file, so the step shows both planned
        // names instead.
        if (step.kind == Step::Kind::unresolved) {
            step.from = m_batch.moves.at(index).from;
            step.to = m_batch.moves.at(index).to;
        }
        m_result.steps.append(step);
        if (m_options.stepDone)
            m_options.stepDone(step);
    }

    void set(qsizetype index, MoveStatus status, const QString& text = QString())
    {
        // Repeating a known status would add nothing to the journal; unresolved is written again
        // because its reason may be a new one.
        if (m_statuses.at(index) == status && status != MoveStatus::unresolved)
            return;
        m_statuses[index] = status;
        switch (status) {
        case MoveStatus::done:
            m_journal.done(index);
            break;
        case MoveStatus::failed:
            m_journal.failed(index, text);
            break;
        case MoveStatus::reverted:
            m_journal.reverted(index);
            break;
        case MoveStatus::unresolved:
            m_journal.unresolved(index, text);
            break;
        // No caller sets a move back to pending, so there is nothing to write.
        case MoveStatus::pending:
            break;
        }
    }

    const JournalBatch& m_batch;
    JournalWriter& m_journal;
    const Options& m_options;
    Result& m_result;
    // Starts as a copy of the journal's statuses and follows each one written since, so it can
    // differ from the batch, which stays as it was read.
    QList<MoveStatus> m_statuses;
    FolderNames m_names;
    // Moves counted so far, passed to the progress callback with the size of the plan.
    qsizetype m_handled = 0;
};

} // namespace

qsizetype Result::count(Step::Kind kind) const
{
    return std::count_if(steps.cbegin(), steps.cend(), [kind](const Step& step) { return step.kind == kind; });
}

QList<JournalBatch> pending(const QString& folder)
{
    QList<JournalBatch> unfinished;
    for (JournalBatch& batch : RenameJournal::readAll(folder)) {
        // A batch that is still running also has no end yet, so the missing end alone does not
        // show that it was interrupted.
        if (!batch.ended && !RenameJournal::isRunning(batch))
            unfinished.append(std::move(batch));
    }
    return unfinished;
}

// First checks the batch without holding it, then takes its journal, reads it again and only then
// touches files. Each refusal returns before anything on the disk is moved.
Result recover(const QString& folder, const QUuid& id, Action action, const Options& options)
{
    Result result;
    const QString path = RenameJournal::fileOf(folder, id);
    const std::optional<JournalBatch> batch = RenameJournal::read(path, true);
    const QString idText = RenameJournal::idText(id);
    // Without a plan there are no moves to follow, and a journal carrying another identifier is
    // not the batch that was asked for.
    if (!batch || !batch->planned || batch->id != id) {
        result.refusal = translated(QT_TRANSLATE_NOOP("BatchRecovery",
                                        "Nella cronologia non c'è una rinomina interrotta con l'identificativo %1."))
                             .arg(idText);
        return result;
    }
    if (batch->ended) {
        result.refusal = translated(
            QT_TRANSLATE_NOOP("BatchRecovery", "La rinomina %1 non è stata interrotta: non c'è niente da recuperare."))
                             .arg(idText);
        return result;
    }
    Expected<JournalWriter, JournalError> journal = JournalWriter::resume(*batch);
    if (!journal) {
        // This code means that the journal is held elsewhere, so the batch counts as still
        // running; other errors give their own text.
        result.refusal = journal.error().error.code == EWOULDBLOCK
            ? translated(QT_TRANSLATE_NOOP("BatchRecovery", "La rinomina %1 è ancora in corso.")).arg(idText)
            : journal.error().message();
        return result;
    }
    // Read again now that it is held, so that nothing written in between is missed.
    const std::optional<JournalBatch> held = RenameJournal::read(path, true);
    // Another run may have ended the batch between the first read and the moment the journal was
    // taken.
    if (!held || held->ended) {
        result.refusal = translated(
            QT_TRANSLATE_NOOP("BatchRecovery", "La rinomina %1 non è stata interrotta: non c'è niente da recuperare."))
                             .arg(idText);
        return result;
    }
    // The direction goes to the journal before the first file is moved.
    journal.value().recovery(action == Action::finish);
    Recovery recovery(*held, journal.value(), options, result);
    if (action == Action::finish)
        recovery.finish();
    else
        recovery.rollback();
    // A cancelled recovery leaves the batch without an end, so that pending lists it again.
    // Otherwise it is ended even if some files failed or stayed unresolved; the steps in the
    // result tell which.
    if (!result.cancelled)
        journal.value().end();
    return result;
}

} // namespace BatchRecovery
