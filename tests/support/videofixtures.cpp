// SPDX-License-Identifier: GPL-3.0-or-later

#include "videofixtures.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// What one video takes: its file name, the encoders ffmpeg must have, and the arguments up to the
// output path, which build appends.
struct Recipe
{
    QString fileName;
    QStringList encoders;
    QStringList arguments;
};

// An ffmpeg input of one second at 5 frames a second, so five frames to encode.
QStringList testPicture(const QString& size)
{
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=duration=1:size=%1:rate=5"_s.arg(size)};
}

// Placed after testPicture in a command, this becomes input 1 and is mapped as "1:a".
QStringList tone()
{
    return {u"-f"_s, u"lavfi"_s, u"-i"_s, u"sine=duration=1"_s};
}

// The pixel format is fixed because the generated picture is RGB, for which ffmpeg could choose
// another one, such as yuv444p.
QStringList h264Options()
{
    return {u"-c:v"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-pix_fmt"_s, u"yuv420p"_s};
}

// Only describes the command and creates nothing: the helper files named through dir are written
// by build. The order of arguments counts, inputs first and then the options of the output.
Recipe recipe(Video video, const QDir& dir)
{
    switch (video) {
    // The colours are described twice, to ffmpeg and to x265, and both must be changed together.
    case Video::hevcPq:
        // x265 writes the colour description into the bitstream only through its own parameters.
        return {u"hevc-pq.mkv"_s, {u"libx265"_s},
            testPicture(u"1920x800"_s)
                + QStringList{u"-c:v"_s, u"libx265"_s, u"-preset"_s, u"ultrafast"_s, u"-pix_fmt"_s, u"yuv420p10le"_s,
                    u"-color_trc"_s, u"smpte2084"_s, u"-color_primaries"_s, u"bt2020"_s, u"-colorspace"_s,
                    u"bt2020nc"_s, u"-x265-params"_s,
                    u"colorprim=bt2020:transfer=smpte2084:colormatrix=bt2020nc:log-level=error"_s}};
    case Video::h264:
        return {u"h264.mkv"_s, {u"libx264"_s},
            testPicture(u"640x360"_s) + h264Options()
                + QStringList{
                    u"-color_trc"_s, u"bt709"_s, u"-color_primaries"_s, u"bt709"_s, u"-colorspace"_s, u"bt709"_s}};
    // ffmpeg's own MPEG-4 encoder does the work; only the tag says XVID.
    case Video::xvid:
        return {u"xvid.avi"_s, {u"mpeg4"_s},
            testPicture(u"320x240"_s) + QStringList{u"-c:v"_s, u"mpeg4"_s, u"-vtag"_s, u"XVID"_s}};
    // The test picture is input 0 and the cover input 1. The order of the maps makes the cover the
    // second video stream, which the ":v:1" options address.
    case Video::coverPicture:
        // MP4 is the container whose demuxer marks the picture as attached; it lists it after the video.
        return {u"cover.mp4"_s, {u"png"_s, u"libx264"_s},
            testPicture(u"320x240"_s)
                + QStringList{u"-i"_s, dir.filePath(u"cover.png"_s), u"-map"_s, u"0:v"_s, u"-map"_s, u"1:v"_s}
                + QStringList{u"-c:v:0"_s, u"libx264"_s, u"-preset"_s, u"ultrafast"_s, u"-pix_fmt:v:0"_s, u"yuv420p"_s,
                    u"-c:v:1"_s, u"png"_s, u"-disposition:v:1"_s, u"attached_pic"_s}};
    // The same tone is mapped twice, giving audio streams 0 and 1 with options of their own. The
    // default mark is taken from the first and set on the second, so position and default
    // disagree.
    case Video::twoAudioTracks:
        return {u"two-audio.mkv"_s, {u"libx264"_s, u"eac3"_s, u"aac"_s},
            testPicture(u"320x240"_s) + tone()
                + QStringList{u"-map"_s, u"0:v"_s, u"-map"_s, u"1:a"_s, u"-map"_s, u"1:a"_s} + h264Options()
                + QStringList{u"-c:a:0"_s, u"eac3"_s, u"-ac:a:0"_s, u"6"_s, u"-metadata:s:a:0"_s, u"language=eng"_s,
                    u"-disposition:a:0"_s, u"0"_s, u"-c:a:1"_s, u"aac"_s, u"-ac:a:1"_s, u"2"_s, u"-metadata:s:a:1"_s,
                    u"language=ita"_s, u"-disposition:a:1"_s, u"default"_s}};
    // One subtitle file mapped three times gives three streams that differ in their language tag.
    case Video::subtitles:
        // Matroska drops a lower-case "und" when reading, so only the upper-case one reaches ffprobe.
        return {u"subtitles.mkv"_s, {u"libx264"_s, u"srt"_s},
            testPicture(u"320x240"_s)
                + QStringList{u"-i"_s, dir.filePath(u"lines.srt"_s), u"-map"_s, u"0:v"_s, u"-map"_s, u"1"_s, u"-map"_s,
                    u"1"_s, u"-map"_s, u"1"_s}
                + h264Options()
                + QStringList{u"-c:s"_s, u"srt"_s, u"-metadata:s:s:0"_s, u"language=ITA"_s, u"-metadata:s:s:1"_s,
                    u"language=ita"_s, u"-metadata:s:s:2"_s, u"language=UND"_s}};
    // The spaces in front and the line break belong to the title; no shell stands between QProcess
    // and ffmpeg to strip them.
    case Video::titled:
        return {u"titled.mkv"_s, {u"libx264"_s},
            testPicture(u"320x240"_s) + h264Options()
                + QStringList{u"-metadata"_s, u"title=  La Serie - La notte del faro\n"_s}};
    }
    // Every value of Video returns above.
    Q_UNREACHABLE();
}

// Makes each video at most once and remembers the outcome. The files live in m_dir, so the paths
// handed out hold only as long as this object.
class Maker
{
public:
    VideoFixture make(Video video)
    {
        // Held during the whole build: a second thread asking for the same video waits for it, and
        // the members below are never changed by two threads at once.
        QMutexLocker locker(&m_mutex);
        auto found = m_made.constFind(video);
        // Failures are stored too, so a later request gets the same reason without another
        // attempt.
        if (found == m_made.constEnd())
            found = m_made.insert(video, build(video));
        return *found;
    }

private:
    VideoFixture build(Video video)
    {
        if (!m_dir.isValid())
            return failure(u"cannot create a temporary directory: %1"_s.arg(m_dir.errorString()));
        if (m_ffmpeg.isEmpty())
            return failure(u"ffmpeg is not installed"_s);
        // The flag is set before reading, so a listing that fails is not tried again; the set then
        // stays empty and every encoder counts as missing.
        if (!m_encodersRead) {
            m_encodersRead = true;
            readEncoders();
        }
        const QDir dir(m_dir.path());
        const Recipe made = recipe(video, dir);
        for (const QString& encoder : made.encoders) {
            if (!m_encoders.contains(encoder))
                return failure(u"ffmpeg has no %1 encoder"_s.arg(encoder));
        }
        // The cover is an input of the main command and must exist before it. Its 640x480 differs
        // from the 320x240 of the video, so the two cannot be confused.
        if (video == Video::coverPicture) {
            const QString error = runFfmpeg(
                testPicture(u"640x480"_s) + QStringList{u"-frames:v"_s, u"1"_s, dir.filePath(u"cover.png"_s)});
            if (!error.isEmpty())
                return failure(error);
        }
        // The file object ends with this block, which closes the file before ffmpeg reads it.
        if (video == Video::subtitles) {
            QFile lines(dir.filePath(u"lines.srt"_s));
            if (!lines.open(QIODevice::WriteOnly) || lines.write("1\n00:00:00,000 --> 00:00:00,900\nCiao\n") < 0)
                return failure(u"cannot write %1"_s.arg(lines.fileName()));
        }
        const QString path = dir.absoluteFilePath(made.fileName);
        const QString error = runFfmpeg(made.arguments + QStringList{path});
        if (!error.isEmpty())
            return failure(error);
        return {path, QString()};
    }

    static VideoFixture failure(const QString& error) { return {QString(), error}; }

    void readEncoders()
    {
        QProcess process;
        process.start(m_ffmpeg, {u"-hide_banner"_s, u"-encoders"_s});
        if (!process.waitForFinished(60000))
            return;
        // Each encoder line is its capability flags, then its name.
        const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
        for (const QByteArray& line : lines) {
            // A line such as " V....D libx264 ..." becomes "V....D", "libx264" and so on, and the
            // second word is kept. Words from the legend get in as well, which does no harm to a
            // lookup by name.
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() >= 2)
                m_encoders.insert(QString::fromUtf8(words.at(1)));
        }
    }

    // The empty text on success, otherwise what went wrong.
    QString runFfmpeg(const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        // ffmpeg must not wait for anyone: it reads no input and overwrites without asking. At
        // this level it prints errors only, which then serve as the message.
        process.start(
            m_ffmpeg, QStringList{u"-nostdin"_s, u"-hide_banner"_s, u"-v"_s, u"error"_s, u"-y"_s} + arguments);
        if (!process.waitForStarted())
            return u"ffmpeg did not start: %1"_s.arg(process.errorString());
        // Generous: only a hung ffmpeg should ever reach it.
        if (!process.waitForFinished(300000)) {
            // Waiting after the kill lets the process end before its QProcess is destroyed.
            process.kill();
            process.waitForFinished();
            return u"ffmpeg did not finish"_s;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return u"ffmpeg failed (%1): %2"_s.arg(process.exitCode())
                .arg(QString::fromLocal8Bit(process.readAll()).trimmed());
        return QString();
    }

    QMutex m_mutex;
    QTemporaryDir m_dir;
    // Empty when ffmpeg is not on the PATH, which build reports.
    QString m_ffmpeg = QStandardPaths::findExecutable(u"ffmpeg"_s);
    bool m_encodersRead = false;
    QSet<QString> m_encoders;
    QMap<Video, VideoFixture> m_made;
};

} // namespace

VideoFixture videoFixture(Video video)
{
    // Created by the first call and destroyed when the program exits, which removes the videos.
    // The language makes this creation safe between threads.
    static Maker maker;
    return maker.make(video);
}
