// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A state folder of its own for a test: XDG_STATE_HOME points at it while the object lives, so that
// the rename journal (and the programs the test starts) write there and never to the user's.
class StateFolder
{
public:
    StateFolder();
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    QString path() const { return m_dir.path(); }
    // Where the journal's batch files go.
    QString journal() const { return m_dir.path() + QStringLiteral("/tramello/journal"); }
    // The files of the journal now, by name.
    QStringList journalFiles() const;

    // Makes the folder refuse new files (for root too, with the immutable attribute); false when
    // that cannot be done here. Undone by makeWritable and on destruction.
    bool makeReadOnly(const QString& folder);
    void makeWritable();

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    QStringList m_readOnly;
};

// Every file below a folder (hidden ones too) by its path relative to the folder, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString& folder);
// Writes each file (and its folders) below the folder with contents of its own, so that a file
// lost, doubled or overwritten shows; returns what filesBelow should find.
QMap<QString, QByteArray> writeDistinctFiles(const QString& folder, const QStringList& names);
