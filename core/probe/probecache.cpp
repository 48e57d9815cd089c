// SPDX-License-Identifier: GPL-3.0-or-later

#include "probe/probecache.h"

#include "platform/filesystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// The layout of the table; a cache of another version is emptied and made anew.
constexpr int schemaVersion = 1;
// The layout of the JSON inside a row. Raising it makes old rows count as misses one by one, while
// raising schemaVersion empties the whole table.
constexpr int encodingVersion = 1;

// An empty value leaves its key out, and text and number read a missing key back as empty.
void put(QJsonObject& object, const QString& key, const std::optional<QString>& value)
{
    if (value)
        object.insert(key, *value);
}

void put(QJsonObject& object, const QString& key, const std::optional<qint64>& value)
{
    if (value)
        object.insert(key, double(*value));
}

// A stored value of the wrong type makes the whole entry unreadable.
struct Unreadable
{
};

// Only a missing key is an empty value; a null, which put never writes, throws like any other
// wrong type.
std::optional<QString> text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        throw Unreadable();
    return value.toString();
}

std::optional<qint64> number(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isDouble())
        throw Unreadable();
    return qint64(value.toDouble());
}

// Unlike text and number, this needs the key to be there: encode always writes its flags, so a
// missing one means a damaged entry.
bool flag(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isBool())
        throw Unreadable();
    return value.toBool();
}

QJsonArray array(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        throw Unreadable();
    return value.toArray();
}

QJsonObject element(const QJsonValue& value)
{
    if (!value.isObject())
        throw Unreadable();
    return value.toObject();
}

QString elementText(const QJsonValue& value)
{
    if (!value.isString())
        throw Unreadable();
    return value.toString();
}

// SQLite's extended codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
// 0xFF is 11, SQLITE_CORRUPT. A busy or full database is not corruption and must not cost the
// cache its contents.
bool isCorruption(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_SCHEMA;
}

} // namespace

// The two prepared statements, owned together so that resetting one pointer finalizes both. They
// must go before the connection they belong to.
struct ProbeCache::Statements
{
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* store = nullptr;

    // Finalizing a null statement does nothing, so this also holds when prepare stopped halfway.
    ~Statements()
    {
        sqlite3_finalize(find);
        sqlite3_finalize(store);
    }
};

QString ProbeCache::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/tramello/probes.sqlite"_s;
}

ProbeCache::ProbeCache(const QString& path)
    : m_path(path)
{
    const std::lock_guard lock(m_mutex);
    if (!open()) {
        // Whatever is there is no cache of ours that works: it is only a cache, so it starts again.
        close();
        QFile::remove(m_path);
        QFile::remove(m_path + u"-wal"_s);
        QFile::remove(m_path + u"-shm"_s);
        // Spends the single rebuild this object is allowed, so recover will not delete the file a
        // second time.
        m_rebuilt = true;
        if (!open())
            close();
    }
}

ProbeCache::~ProbeCache()
{
    const std::lock_guard lock(m_mutex);
    close();
}

bool ProbeCache::isOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_database != nullptr;
}

// Expects the lock to be held. On false the connection and statements may be half made, so each
// caller then runs close, which leaves the cache switched off.
bool ProbeCache::open()
{
    // SQLite creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const QByteArray name = QFile::encodeName(m_path);
    // SQLITE_OPEN_NOMUTEX turns off the connection's own locking: m_mutex is what keeps threads
    // apart, so whatever touches the connection must hold it.
    if (sqlite3_open_v2(
            name.constData(), &m_database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK)
        return false;
    // Another process (the window and the command line) may be writing: wait for it a little, then
    // go without the cache for that file rather than block.
    sqlite3_busy_timeout(m_database, 500);
    const auto run = [this](const char* statement) {
        return sqlite3_exec(m_database, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    // Opening does not read the file yet, so a file that is no database is first noticed here.
    if (!run("PRAGMA journal_mode=WAL") || !run("PRAGMA synchronous=NORMAL"))
        return false;
    sqlite3_stmt* version = nullptr;
    if (sqlite3_prepare_v2(m_database, "PRAGMA user_version", -1, &version, nullptr) != SQLITE_OK)
        return false;
    // A new file answers 0, which differs from schemaVersion and so gets its table below.
    const int found = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
    sqlite3_finalize(version);
    if (found < 0)
        return false;
    // The version number is written last: a process stopped halfway leaves the old number, and the
    // next open starts over, which the DROP allows. The number in that statement must change
    // together with schemaVersion, or the table would be emptied at every open.
    if (found != schemaVersion) {
        if (!run("DROP TABLE IF EXISTS probes")
            || !run("CREATE TABLE probes (device INTEGER NOT NULL, inode INTEGER NOT NULL, size INTEGER NOT NULL, "
                    "modified INTEGER NOT NULL, prober TEXT NOT NULL, result BLOB NOT NULL, "
                    "PRIMARY KEY (device, inode)) WITHOUT ROWID")
            || !run("PRAGMA user_version = 1"))
            return false;
    }
    return prepare();
}

bool ProbeCache::prepare()
{
    // Replaces the statements as a pair. They are kept for the life of the connection and reset
    // for each use, so the SQL is parsed only once.
    m_statements = std::make_unique<Statements>();
    return sqlite3_prepare_v3(m_database,
               "SELECT size, modified, prober, result FROM probes WHERE device = ? AND inode = ?", -1,
               SQLITE_PREPARE_PERSISTENT, &m_statements->find, nullptr)
        == SQLITE_OK
        && sqlite3_prepare_v3(m_database,
               "INSERT OR REPLACE INTO probes (device, inode, size, modified, prober, result) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               -1, SQLITE_PREPARE_PERSISTENT, &m_statements->store, nullptr)
        == SQLITE_OK;
}

// The statements go first, because sqlite3_close refuses a connection that still has some. It can
// be called again, or after a failed open.
void ProbeCache::close()
{
    m_statements.reset();
    if (m_database)
        sqlite3_close(m_database);
    m_database = nullptr;
}

// Runs with the lock held, after a failed find or store, and starts over with an empty file at
// most once per object. It destroys the statements, so callers must reset theirs before and not
// touch it afterwards.
void ProbeCache::recover(int code)
{
    if (!isCorruption(code) || m_rebuilt)
        return;
    m_rebuilt = true;
    close();
    QFile::remove(m_path);
    QFile::remove(m_path + u"-wal"_s);
    QFile::remove(m_path + u"-shm"_s);
    // When the new file cannot be opened either, m_database stays null: from then on find misses
    // and store does nothing.
    if (!open())
        close();
}

std::optional<ProbeCache::Key> ProbeCache::keyOf(const QString& filePath, const QString& ffprobePath)
{
    const std::optional<Platform::FileStamp> file = Platform::fileStamp(filePath);
    const std::optional<Platform::FileStamp> prober = Platform::fileStamp(ffprobePath);
    // Without both stamps there is no telling whether a stored result still holds, so the file
    // gets no key.
    if (!file || !prober)
        return std::nullopt;
    // The prober text joins path, size and modification time, as in "/usr/bin/ffprobe", "350000"
    // and "1700000000" on three lines. Replacing ffprobe with another build thus makes the results
    // of the old one misses.
    return Key{file->device, file->inode, file->size, file->modified,
        ffprobePath + u'\n' + QString::number(prober->size) + u'\n' + QString::number(prober->modified)};
}

std::optional<ProbeResult> ProbeCache::find(const Key& key)
{
    const std::lock_guard lock(m_mutex);
    if (!m_database)
        return std::nullopt;
    // Fetched only under the lock and after the check, as recover may have replaced or dropped the
    // statements since the last call.
    sqlite3_stmt* const statement = m_statements->find;
    sqlite3_reset(statement);
    // Parameters are numbered from 1, but the result columns read below from 0.
    sqlite3_bind_int64(statement, 1, key.device);
    sqlite3_bind_int64(statement, 2, key.inode);
    const int code = sqlite3_step(statement);
    if (code != SQLITE_ROW) {
        // Reset before recover, which finalizes this statement. SQLITE_DONE is a plain miss: no
        // row for this device and inode.
        sqlite3_reset(statement);
        if (code != SQLITE_DONE)
            recover(code);
        return std::nullopt;
    }
    const QString prober = QString::fromUtf8(
        reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)), sqlite3_column_bytes(statement, 2));
    std::optional<ProbeResult> result;
    // The row is found by device and inode alone, so a file changed in place, or an inode used
    // again, is caught here. The outdated row stays until store replaces it.
    if (sqlite3_column_int64(statement, 0) == key.size && sqlite3_column_int64(statement, 1) == key.modified
        && prober == key.prober) {
        result = decode(QByteArray(
            static_cast<const char*>(sqlite3_column_blob(statement, 3)), sqlite3_column_bytes(statement, 3)));
    }
    // Ends the read, so that the statement does not hold back other work on the database. The
    // result was decoded before this, since the column pointers are no longer valid after it.
    sqlite3_reset(statement);
    return result;
}

void ProbeCache::store(const Key& key, const ProbeResult& result)
{
    // Encoded before the lock is taken, so that other threads wait only for the database.
    const QByteArray encoded = encode(result);
    const QByteArray prober = key.prober.toUtf8();
    const std::lock_guard lock(m_mutex);
    if (!m_database)
        return;
    // Device and inode are the primary key, so INSERT OR REPLACE keeps one row per file: a new
    // size, time or prober overwrites the old result instead of adding to it.
    sqlite3_stmt* const statement = m_statements->store;
    sqlite3_reset(statement);
    sqlite3_bind_int64(statement, 1, key.device);
    sqlite3_bind_int64(statement, 2, key.inode);
    sqlite3_bind_int64(statement, 3, key.size);
    sqlite3_bind_int64(statement, 4, key.modified);
    sqlite3_bind_text(statement, 5, prober.constData(), int(prober.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(statement, 6, encoded.constData(), int(encoded.size()), SQLITE_TRANSIENT);
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    // Failures are not reported: a busy database only means that the file is probed again next
    // time.
    if (code != SQLITE_DONE)
        recover(code);
}

// Must stay in step with decode: the same keys, with optional values left out and flags and lists
// always written. A change to what a key means needs a new encodingVersion.
QByteArray ProbeCache::encode(const ProbeResult& result)
{
    QJsonObject object{{u"v"_s, encodingVersion}, {u"dolbyVision"_s, result.hasDolbyVision}};
    put(object, u"videoCodec"_s, result.videoCodec);
    put(object, u"videoCodecTag"_s, result.videoCodecTag);
    put(object, u"width"_s, result.width);
    put(object, u"height"_s, result.height);
    put(object, u"pixelFormat"_s, result.pixelFormat);
    put(object, u"colorTransfer"_s, result.colorTransfer);
    put(object, u"title"_s, result.title);
    QJsonArray audio;
    for (const ProbeResult::Audio& track : result.audio) {
        QJsonObject entry{{u"codec"_s, track.codec}, {u"default"_s, track.isDefault}};
        put(entry, u"profile"_s, track.profile);
        put(entry, u"channels"_s, track.channels);
        put(entry, u"channelLayout"_s, track.channelLayout);
        put(entry, u"language"_s, track.language);
        audio.append(entry);
    }
    object.insert(u"audio"_s, audio);
    object.insert(u"subtitles"_s, QJsonArray::fromStringList(result.subtitleLanguages));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Gives nothing for anything it cannot read in full, and find passes that on as a miss, so the
// file is probed again and the row rewritten.
std::optional<ProbeResult> ProbeCache::decode(const QByteArray& stored)
{
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    // A missing or non-numeric version reads as -1, which matches no version.
    if (object.value(u"v"_s).toInt(-1) != encodingVersion)
        return std::nullopt;
    try {
        ProbeResult result;
        result.hasDolbyVision = flag(object, u"dolbyVision"_s);
        result.videoCodec = text(object, u"videoCodec"_s);
        result.videoCodecTag = text(object, u"videoCodecTag"_s);
        result.width = number(object, u"width"_s);
        result.height = number(object, u"height"_s);
        result.pixelFormat = text(object, u"pixelFormat"_s);
        result.colorTransfer = text(object, u"colorTransfer"_s);
        result.title = text(object, u"title"_s);
        for (const QJsonValue& value : array(object, u"audio"_s)) {
            const QJsonObject entry = element(value);
            ProbeResult::Audio track;
            track.codec = text(entry, u"codec"_s).value_or(QString());
            track.isDefault = flag(entry, u"default"_s);
            track.profile = text(entry, u"profile"_s);
            track.channels = number(entry, u"channels"_s);
            track.channelLayout = text(entry, u"channelLayout"_s);
            track.language = text(entry, u"language"_s);
            result.audio.append(track);
        }
        for (const QJsonValue& value : array(object, u"subtitles"_s))
            result.subtitleLanguages.append(elementText(value));
        // Reached only when every value had the right type; a throw above drops the partly filled
        // result.
        return result;
    } catch (const Unreadable&) {
        return std::nullopt;
    }
}
