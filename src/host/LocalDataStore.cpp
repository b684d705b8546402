/*
 * Loads and saves the data file as one JSON object, keeping a copy of a file it has not read whole
 * before replacing it. Load and save both hold m_mutex throughout and choose the folder anew. They
 * share m_known, a note of the file's path, size, time and digest as last loaded or written. A
 * save compares the file on disk with that note: a text equal to it is not written again, and a
 * file that does not match is kept aside first. New text goes to a temporary file, which then
 * replaces the data file in one step.
 */
#include "LocalDataStore.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"
#include "base/JsonObjectText.h"
#include "host/locator/Utf8TextFile.h"
#include "host/platform/DurableFiles.h"
#include "host/platform/PlatformFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace quenza {

namespace {

constexpr QFileDevice::Permissions OwnerOnlyFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner;

std::filesystem::path toNativePath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Creates the folder and any missing parents; a folder created here is the user's alone.
bool ensureFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    QDir parent = info.absoluteDir();
    if (!parent.exists() && !parent.mkpath(QStringLiteral(".")))
        return false;
    // The second test accepts a folder that something else created between the check above and
    // mkdir, which then fails although the folder is there.
    return parent.mkdir(info.fileName(), OwnerOnlyFolder) || QFileInfo(path).isDir();
}

// The digest of the data file's bytes, taken at every load and save. Qt hashes with the
// processor's AES instructions only under a seed other than zero (a seventh of the
// instructions for a 50 MB file); the digest never leaves this process, so any fixed
// seed will do.
size_t digestOf(const QByteArray &bytes)
{
    constexpr size_t Seed = 0x9e3779b9;
    return qHashBits(bytes.constData(), size_t(bytes.size()), Seed);
}

// Tries a real write, as permission bits alone do not tell whether one succeeds. The flush pushes
// the two bytes out of QFile's buffer, so an error shows up here and not unnoticed on closing. The
// probe file is removed whatever the result.
bool probeWritable(const QString &folder)
{
    const QString probePath = folder + QLatin1Char('/') + QLatin1String(LocalDataStore::ProbeFileName);
    QFile probe(probePath);
    const bool written = probe.open(QIODevice::WriteOnly | QIODevice::Truncate) && probe.write("ok", 2) == 2
        && probe.flush();
    probe.close();
    QFile::remove(probePath);
    return written;
}

} // namespace

LocalDataStore::LocalDataStore(Locations locations) : m_locations(std::move(locations))
{
}

LocalDataStore::Locations LocalDataStore::systemLocations()
{
    return {
        [] {
            const platform::FolderLookup lookup = platform::roamingAppDataFolder();
            if (!lookup.error.empty())
                return Result<QString>::failure(QString::fromStdString(lookup.error));
            return Result<QString>::success(QString::fromStdU16String(lookup.path.u16string()));
        },
        [] {
            const QString path = QCoreApplication::applicationFilePath();
            if (path.isEmpty())
                return Result<QString>::failure(QStringLiteral("The path of the running executable is unknown"));
            return Result<QString>::success(path);
        },
    };
}

// Takes the first folder that can be created and written: "data" beside the executable, then the
// identifier's folder under the roaming data folder. For /opt/quenza/app the first candidate is
// /opt/quenza/data. Both locations must resolve before either candidate is tried. As this runs at
// every load and save, the choice can change in between; the path in m_known then no longer
// matches.
Result<QString> LocalDataStore::chooseFolder() const
{
    const Result<QString> roaming = m_locations.roamingAppDataFolder();
    if (!roaming)
        return roaming;
    const Result<QString> executable = m_locations.executablePath();
    if (!executable)
        return executable;

    QStringList candidates;
    const QFileInfo executableInfo(executable.value());
    if (!executableInfo.path().isEmpty())
        candidates << executableInfo.absolutePath() + QStringLiteral("/data");
    candidates << QDir(roaming.value()).filePath(AppIdentity::identifier());

    for (const QString &candidate : std::as_const(candidates)) {
        const QString folder = QDir::cleanPath(candidate);
        if (ensureFolder(folder) && probeWritable(folder))
            return Result<QString>::success(folder);
        qCDebug(lcStorage) << "data folder candidate is not writable:" << folder;
    }
    return Result<QString>::failure(QStringLiteral("Unable to create a writable Quenza data folder"));
}

bool LocalDataStore::KnownFile::matches(const QString &file) const
{
    if (path.isEmpty() || path != file)
        return false;
    const QFileInfo info(file);
    // A negative size stands for "there was no file", which holds only while nothing is at the
    // path. exists() follows links and is false for a dangling one, hence the separate link test.
    if (size < 0)
        return !info.exists() && !info.isSymLink();
    // Milliseconds scaled to nanoseconds, the same way as in knownFile: 1,500 ms gives
    // 1,500,000,000. The comparison is therefore only as fine as a millisecond.
    return info.isFile() && info.size() == size && info.lastModified().toMSecsSinceEpoch() * 1'000'000 == modifiedNs;
}

// Must be called right after the file was read or replaced: size and time come from the disk, but
// the digest comes from the bytes passed in. With no file at the path, the bytes are ignored and
// only the path is filled in.
LocalDataStore::KnownFile LocalDataStore::knownFile(const QString &path, const QByteArray &bytes)
{
    KnownFile known;
    known.path = path;
    const QFileInfo info(path);
    if (info.exists()) {
        known.size = info.size();
        known.modifiedNs = info.lastModified().toMSecsSinceEpoch() * 1'000'000;
        known.digest = digestOf(bytes);
    }
    return known;
}

Result<QByteArray> LocalDataStore::load()
{
    QMutexLocker lock(&m_mutex);
    // Forgotten first, so every failing return below leaves nothing known and the next save keeps
    // the existing file aside.
    m_known = {};
    const Result<QString> folder = chooseFolder();
    if (!folder)
        return Result<QByteArray>::failure(folder.error());
    const QString dataFile = folder.value() + QLatin1Char('/') + QLatin1String(DataFileName);

    Utf8TextFile::ByteReadOutcome read = Utf8TextFile::readBytes(dataFile);
    if (read.notFound) {
        // The absence is noted too: a file that turns up before the next save does not match, and
        // is kept aside instead of overwritten.
        m_known = knownFile(dataFile, {});
        return Result<QByteArray>::success(QByteArrayLiteral("{}"));
    }
    if (!read.bytes) {
        qCWarning(lcStorage) << "the data file could not be read:" << read.bytes.error();
        return read.bytes;
    }

    const QByteArray &bytes = read.bytes.value();
    bool onlyTextMembers = false;
    switch (JsonObjectText::check(bytes, &onlyTextMembers)) {
    case JsonObjectText::Verdict::Object:
        // With other members the load still succeeds, but m_known stays empty, so the next save
        // treats the file as not loaded.
        if (onlyTextMembers)
            m_known = knownFile(dataFile, bytes);
        else
            qCWarning(lcStorage) << "the data file has members that are not text; they are skipped, and the"
                                    " file is kept aside before it is replaced";
        return read.bytes;
    case JsonObjectText::Verdict::NotJson:
        qCWarning(lcStorage) << "the data file is not valid JSON";
        return Result<QByteArray>::failure(QStringLiteral("Quenza data file is not valid JSON"));
    case JsonObjectText::Verdict::NotObject:
        qCWarning(lcStorage) << "the data file does not hold an object";
        return Result<QByteArray>::failure(QStringLiteral("Quenza data file must contain an object"));
    }
    Q_UNREACHABLE();
}

Result<void> LocalDataStore::save(const QByteArray &utf8, QString *keptAsidePath)
{
    // Saves can run on a writer thread while a load is made from another; the lock guards m_known
    // and the file steps together.
    QMutexLocker lock(&m_mutex);
    return saveLocked(utf8, keptAsidePath);
}

Result<void> LocalDataStore::saveLocked(const QByteArray &bytes, QString *keptAsidePath)
{
    // Checked before anything on the disk is touched, so a refused text changes neither the data
    // file nor m_known.
    switch (JsonObjectText::check(bytes)) {
    case JsonObjectText::Verdict::Object: break;
    case JsonObjectText::Verdict::NotJson:
        return Result<void>::failure(QStringLiteral("Quenza data must be valid JSON"));
    case JsonObjectText::Verdict::NotObject:
        return Result<void>::failure(QStringLiteral("Quenza data must contain an object"));
    }

    const Result<QString> folder = chooseFolder();
    if (!folder)
        return Result<void>::failure(folder.error());
    const QString dataFile = folder.value() + QLatin1Char('/') + QLatin1String(DataFileName);
    const QString temporaryFile = folder.value() + QLatin1Char('/') + QLatin1String(TemporaryFileName);

    // Taken once, before any file is written, and used twice: to skip an identical save and to
    // decide whether the existing file must be kept.
    const bool known = m_known.matches(dataFile);
    // The sizes are compared first, so the digest is computed only when they are equal.
    if (known && m_known.size == bytes.size() && m_known.digest == digestOf(bytes))
        return Result<void>::success(); // the file already holds exactly this

    // A save that does not land leaves no temporary file behind: the next one writes its own.
    const auto dropTemporaryFile = [&temporaryFile] {
        if (!QFile::remove(temporaryFile) && QFileInfo::exists(temporaryFile))
            qCWarning(lcStorage) << "could not remove the temporary file of a failed save:" << temporaryFile;
    };

    // The whole text goes to the temporary file first; if this fails, for instance on a full disk,
    // the data file is still untouched.
    const std::string writeError = platform::writeFileDurably(toNativePath(temporaryFile),
                                                              std::string_view(bytes.constData(), bytes.size()));
    if (!writeError.empty()) {
        dropTemporaryFile();
        return Result<void>::failure(QString::fromStdString(writeError));
    }

    const QFileInfo existing(dataFile);
    // Without the link test a dangling link would pass for no file and be replaced without being
    // kept.
    if (!known && (existing.exists() || existing.isSymLink())) {
        const Result<QString> kept = keepFileAside(dataFile);
        if (!kept) {
            dropTemporaryFile();
            return Result<void>::failure(kept.error());
        }
        // Set before the replacement, so the caller learns of the kept file even when that last
        // step fails.
        if (keptAsidePath)
            *keptAsidePath = QDir::toNativeSeparators(kept.value());
    }

    const std::string moveError = platform::replaceFileAtomically(toNativePath(temporaryFile), toNativePath(dataFile));
    if (!moveError.empty()) {
        // The data file may have been moved aside by now, so the old note can no longer be relied
        // on; the next save judges the file afresh.
        m_known = {};
        dropTemporaryFile();
        return Result<void>::failure(QString::fromStdString(moveError));
    }
    // Noting the file just written lets the next save replace it without keeping it aside.
    m_known = knownFile(dataFile, bytes);
    return Result<void>::success();
}

QString LocalDataStore::keptAsidePath(const QString &folder)
{
    QString path = folder + QStringLiteral("/local-storage.unreadable.json");
    // Numbering starts at 2: with local-storage.unreadable.json taken, the next name is
    // local-storage.unreadable-2.json, then -3. Dangling links count as taken.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = folder + QStringLiteral("/local-storage.unreadable-%1.json").arg(n);
    return path;
}

Result<QString> LocalDataStore::keepFileAside(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    if (info.isDir() && !info.isSymLink()) {
        // A folder cannot be replaced by the file; the move would fail after it anyway.
        qCWarning(lcStorage) << "a folder stands where the data file belongs; not saving";
        return Result<QString>::failure(
            QStringLiteral("A folder stands where the data file belongs: %1").arg(QDir::toNativeSeparators(dataFile)));
    }
    // The name must be free, as QFile::copy refuses to overwrite. It lies in the data file's own
    // folder, so the rename below stays within one folder.
    const QString aside = keptAsidePath(info.absolutePath());
    QFile source(dataFile);
    // A copy where it can be read: until the replacement lands the data file stays where it was.
    if (source.copy(aside)) {
        QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        // Unreadable: moved aside instead (a link is moved as the link). Should the
        // replacement then fail, the user's file is still there under the new name.
        std::error_code error;
        std::filesystem::rename(toNativePath(dataFile), toNativePath(aside), error);
        if (error) {
            // Neither copied nor moved: the failure makes saveLocked stop before the replacement,
            // so the data file stays in place.
            qCWarning(lcStorage) << "could not keep the data file aside; not replacing it:" << error.message().c_str();
            return Result<QString>::failure(QString::fromStdString(error.message()));
        }
    }
    qCWarning(lcStorage) << "the data file was not loaded; kept it as" << aside << "before replacing it";
    return Result<QString>::success(aside);
}

} // namespace quenza
