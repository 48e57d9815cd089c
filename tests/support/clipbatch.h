// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <condition_variable>
#include <mutex>

// A batch for the journal's tests: files "clip 0000.mkv", "clip 0001.mkv"… with contents of their
// own, which the pattern "X {originale}" renames one move each to "X clip 0000.mkv"…
namespace ClipBatch {

using FileMap = QMap<QString, QByteArray>;

QString oldName(int i);
QString newName(int i);
// The files of the folder once the first renamed of count clips were renamed.
FileMap expectedFiles(int count, int renamed);
// Writes count clips in the folder.
void writeClips(const QString& folder, int count);

// A hand-over point between the batch's thread and the test: the thread waits at the move given
// until the test has done what it must.
class MoveGate
{
public:
    explicit MoveGate(int stopBefore);

    // On the batch's thread, before every move.
    void beforeMove();
    void waitUntilReached();
    void open();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_stopBefore;
    int m_moves = 0;
    bool m_reached = false;
    bool m_open = false;
};

} // namespace ClipBatch
