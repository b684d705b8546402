#include "LocalDataStore.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"
#include "host/JsonObjectText.h"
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

constexpr QFileDevice::Permissions OwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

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
    return parent.mkdir(info.fileName(), OwnerOnlyFolder) || QFileInfo(path).isDir();
}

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

LocalDataStore::LocalDataStore(Locations locations) : m_locations(std::move(locations)) {}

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

Result<QString> LocalDataStore::load()
{
    const Result<QString> folder = chooseFolder();
    if (!folder)
        return folder;
    const QString dataFile = folder.value() + QLatin1Char('/') + QLatin1String(DataFileName);

    Utf8TextFile::ReadOutcome read = Utf8TextFile::read(dataFile);
    if (read.notFound || read.text)
        m_unreadableFile.clear();
    if (read.notFound)
        return Result<QString>::success(QStringLiteral("{}"));
    if (!read.text) {
        if (read.notUtf8)
            m_unreadableFile = dataFile;
        return read.text;
    }

    switch (JsonObjectText::check(read.text.value().toUtf8())) {
    case JsonObjectText::Verdict::Object:
        return read.text;
    case JsonObjectText::Verdict::NotJson:
        m_unreadableFile = dataFile;
        return Result<QString>::failure(QStringLiteral("Quenza data file is not valid JSON"));
    case JsonObjectText::Verdict::NotObject:
        m_unreadableFile = dataFile;
        return Result<QString>::failure(QStringLiteral("Quenza data file must contain an object"));
    }
    Q_UNREACHABLE();
}

Result<void> LocalDataStore::save(const QString &contents)
{
    const QByteArray bytes = contents.toUtf8();
    switch (JsonObjectText::check(bytes)) {
    case JsonObjectText::Verdict::Object:
        break;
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

    const std::string writeError =
        platform::writeFileDurably(toNativePath(temporaryFile), std::string_view(bytes.constData(), bytes.size()));
    if (!writeError.empty())
        return Result<void>::failure(QString::fromStdString(writeError));

    if (!m_unreadableFile.isEmpty() && m_unreadableFile == dataFile) {
        if (Result<void> kept = keepUnreadableFileAside(dataFile); !kept)
            return kept;
    }

    const std::string moveError = platform::replaceFileAtomically(toNativePath(temporaryFile), toNativePath(dataFile));
    if (!moveError.empty())
        return Result<void>::failure(QString::fromStdString(moveError));
    return Result<void>::success();
}

QString LocalDataStore::keptAsidePath(const QString &folder)
{
    QString path = folder + QStringLiteral("/local-storage.unreadable.json");
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = folder + QStringLiteral("/local-storage.unreadable-%1.json").arg(n);
    return path;
}

Result<void> LocalDataStore::keepUnreadableFileAside(const QString &dataFile)
{
    if (!QFileInfo::exists(dataFile)) {
        m_unreadableFile.clear();
        return Result<void>::success();
    }
    const QString aside = keptAsidePath(QFileInfo(dataFile).absolutePath());
    QFile source(dataFile);
    // A copy, not a move: until the replacement lands the data file stays where it was.
    if (!source.copy(aside)) {
        qCWarning(lcStorage) << "could not keep the unreadable data file aside; not replacing it:"
                             << source.errorString();
        return Result<void>::failure(source.errorString());
    }
    QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qCWarning(lcStorage) << "the data file could not be read; kept it as" << aside << "before replacing it";
    m_unreadableFile.clear();
    return Result<void>::success();
}

} // namespace quenza
