// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "media/mediafield.h"
#include "media/mediainfo.h"
#include "probe/proberesult.h"
#include "rename/renamepipeline.h"
#include "rename/renameplanner.h"
#include "rename/renamer.h"
#include "sharedvalue.h"

#include <QHash>
#include <QString>
#include <QUuid>
#include <optional>

// Where the technical reading of a file stands.
class ProbeState
{
public:
    enum class Case {
        unavailable,
        pending,
        done,
        failed,
    };

    static ProbeState unavailable() { return ProbeState(Case::unavailable); }
    static ProbeState pending() { return ProbeState(Case::pending); }
    static ProbeState done() { return ProbeState(Case::done); }
    // The failure's description, possibly empty.
    static ProbeState failed(QString text) { return ProbeState(Case::failed, std::move(text)); }

    Case kind() const { return m_case; }
    const QString& text() const { return m_text ? *m_text : noText(); }

    friend bool operator==(const ProbeState& a, const ProbeState& b)
    {
        return a.m_case == b.m_case && a.text() == b.text();
    }

private:
    explicit ProbeState(Case kind, QString text = QString())
        : m_case(kind)
    {
        if (!text.isEmpty())
            m_text = std::move(text);
    }

    static const QString& noText()
    {
        static const QString text;
        return text;
    }

    Case m_case;
    // Only failures have a text: kept out of the item, which every file of the list has.
    SharedOptional<QString> m_text;
};

// Why the last rename of a file failed: a short label for its status cell and the full reason.
struct RenameFailure
{
    QString label;
    QString reason;

    friend bool operator==(const RenameFailure&, const RenameFailure&) = default;
};

// One file of the list.
struct MediaItem
{
    QUuid id;
    // Absolute path of the file now; set with setLocation.
    QString url;
    // The extension of the file's name now, split once (no dot; empty when the name has none).
    QString extension;
    // The file's device and inode when it was added (renames keep them): the same file is listed once.
    std::optional<Platform::FileIdentity> identity;
    // What the name said when the file was added (with the origins that the analysis gives it, which
    // a new analysis sets again).
    SharedValue<MediaInfo> parsed;
    SharedOptional<ProbeResult> probe;
    ProbeState probeState = ProbeState::unavailable();
    QHash<MediaField, QString> overrides;
    // parsed merged with probe, with the overrides written over them: parsed itself, shared, until
    // there is something to merge, as for most items of a long list.
    SharedValue<MediaInfo> info;
    QString newName;
    RenameStatus status = RenameStatus::unchanged();
    SharedOptional<RenameFailure> failure;
    // The files beside it that follow it (subtitles, .nfo, artwork), found when the list or the
    // folder changed, with their new names and statuses from the last recompute.
    QList<RenamePipeline::Companion> companions;
    bool renamed = false;
    // Nothing is at url any more: the file was moved, renamed or deleted behind the list's back.
    bool missing = false;

    // Recomputes info from parsed, probe and overrides.
    void reanalyze();
    // Moves the item to a new location, and its extension with it.
    void setLocation(QString location);
    // The last component of url.
    QString fileName() const;

    friend bool operator==(const MediaItem&, const MediaItem&) = default;
};

// The texts shown for a rename that failed at location.
RenameFailure makeRenameFailure(const Renamer::Failure& error, const QString& location);
// The texts shown on a video's row when its companion at location could not be renamed, and the
// files of the group that could not be given back their old names.
RenameFailure makeCompanionFailure(const Renamer::Failure& error, const QString& location, const QStringList& stranded);

// Why a listed file that is no longer on the disk is not renamed.
QString missingFileReason();
