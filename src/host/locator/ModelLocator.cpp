#include "ModelLocator.h"

#include "base/LogRedaction.h"
#include "base/Logging.h"
#include "host/locator/PathInsideFolder.h"
#include "host/locator/SteamLibraryList.h"
#include "host/locator/Utf8TextFile.h"
#include "host/platform/RegularFileRead.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <filesystem>

namespace quenza {

namespace {

const QString ModelsPath = QStringLiteral("VTube Studio_Data/StreamingAssets/Live2DModels");
const QString SteamAppPath = QStringLiteral("steamapps/common/VTube Studio/");

// Adds a slash unless the folder already ends in either kind: "D:/" and "Steam" give "D:/Steam",
// as does "D:" with "Steam". An empty folder would give "/Steam", a path from the root, so callers
// check for empty drives and home first.
QString join(const QString &folder, const QString &relative)
{
    if (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + relative;
    return folder + QLatin1Char('/') + relative;
}

void addLibraries(QStringList &candidates, const QString &steamRoot)
{
    const Result<QString> vdf = Utf8TextFile::read(join(steamRoot, QStringLiteral("steamapps/libraryfolders.vdf")),
                                                   Utf8TextFile::ByteOrderMark::Strip)
                                    .text;
    // A missing or unreadable list is normal, as most guessed roots won't exist; it adds no
    // candidates.
    if (!vdf)
        return;
    for (const QString &library : steamLibraryPaths(vdf.value()))
        candidates.append(join(QDir::fromNativeSeparators(library), SteamAppPath + ModelsPath));
}

} // namespace

QStringList ModelLocator::candidateFolders(const QString &hint) const
{
    QStringList candidates;
    // The hint may be the folder that holds the application's data, the parent of Live2DModels, or
    // the models folder itself. The narrower paths go first, so the hint as a whole is searched
    // last of the three.
    if (!hint.isEmpty())
        candidates << join(hint, ModelsPath) << join(hint, QStringLiteral("Live2DModels")) << hint;

    static const QStringList steamRoots = {
        QStringLiteral("Steam"),
        QStringLiteral("Program Files/Steam"),
        QStringLiteral("Program Files (x86)/Steam"),
        QStringLiteral("SteamLibrary"),
        QStringLiteral("Steam Library"),
        QStringLiteral("Games/Steam"),
        QStringLiteral("Games/Steam Library"),
        QStringLiteral("software/steam"),
        QStringLiteral("SteamGames"),
    };
    static const QStringList otherFolders = {
        SteamAppPath + ModelsPath,
        QStringLiteral("VTube Studio/") + ModelsPath,
        QStringLiteral("Games/VTube Studio/") + ModelsPath,
        QStringLiteral("Live2DModels"),
        QStringLiteral("VTube Studio/Live2DModels"),
    };
    static const QStringList libraryListRoots = {
        QStringLiteral("Program Files (x86)/Steam"),
        QStringLiteral("Program Files/Steam"),
        QStringLiteral("Steam"),
    };

    QStringList drives;
    // A letter without an entry yields an empty string and is dropped, so the drives end up in
    // order from C to Z.
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter) {
        const QString root = m_roots.drives.value(QChar(letter));
        if (!root.isEmpty())
            drives.append(root);
    }
    for (const QString &drive : drives) {
        for (const QString &steam : steamRoots)
            candidates.append(join(join(drive, steam), SteamAppPath + ModelsPath));
        for (const QString &folder : otherFolders)
            candidates.append(join(drive, folder));
    }
    // A second pass over the drives, so the fixed guesses on every drive rank ahead of folders
    // read from library lists. A folder can appear in both; that only costs a repeated search.
    for (const QString &drive : drives) {
        for (const QString &steam : libraryListRoots)
            addLibraries(candidates, join(drive, steam));
    }
    if (!m_roots.home.isEmpty()) {
        for (const char *folder :
             {"Documents/Live2DModels", "Documents/VTube Studio/Live2DModels", "Documents/VTube Studio/Models",
              "AppData/Roaming/VTube Studio/Live2DModels", "AppData/LocalLow/DenchiSoft/VTube Studio/Live2DModels",
              "OneDrive/Documents/Live2DModels", "Desktop/Live2DModels"})
            candidates.append(join(m_roots.home, QLatin1String(folder)));
    }
    for (const QString &steamRoot : m_roots.extraSteamRoots) {
        candidates.append(join(steamRoot, SteamAppPath + ModelsPath));
        addLibraries(candidates, steamRoot);
    }
    return candidates;
}

QString ModelLocator::findFile(const QString &folder, const QString &fileName, int depth)
{
    const QString direct = pathInsideFolder(folder, fileName);
    if (!direct.isEmpty() && QFileInfo(direct).isFile())
        return direct;
    if (depth <= 0)
        return {};
    QDirIterator entries(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QString hit = findFile(entries.next(), fileName, depth - 1);
        if (!hit.isEmpty())
            return hit;
    }
    return {};
}

QString ModelLocator::iconContentType(const QString &iconName)
{
    const auto endsWith = [&](const char *suffix) {
        return iconName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".jpg") || endsWith(".jpeg"))
        return QStringLiteral("image/jpeg");
    if (endsWith(".gif"))
        return QStringLiteral("image/gif");
    if (endsWith(".webp"))
        return QStringLiteral("image/webp");
    if (endsWith(".bmp"))
        return QStringLiteral("image/bmp");
    // PNG is the fallback, so a name with an unknown extension or none is also labelled as PNG.
    return QStringLiteral("image/png");
}

std::optional<QByteArray> ModelLocator::readModelFile(const QString &path, qsizetype maxBytes)
{
    using Outcome = platform::RegularFileRead::Outcome;
    // Checked before opening too: opening some devices already does something.
    if (!QFileInfo(path).isFile()) {
        qCDebug(lcHost) << "model file is missing or not a regular file, skipped:" << path;
        return std::nullopt;
    }
    platform::RegularFileRead read = platform::readRegularFile(std::filesystem::path(path.toStdU16String()),
                                                               std::size_t(maxBytes));
    switch (read.outcome) {
    case Outcome::Read: return QByteArray(read.bytes.data(), qsizetype(read.bytes.size()));
    case Outcome::TooLarge:
        qCDebug(lcHost) << "model file is larger than" << maxBytes << "bytes, skipped:" << path;
        break;
    case Outcome::NotRegular: qCDebug(lcHost) << "model file is not a regular file, skipped:" << path; break;
    case Outcome::CannotOpen:
    case Outcome::ReadFailed: qCDebug(lcHost) << "model file cannot be read, skipped:" << path; break;
    }
    return std::nullopt;
}

QString ModelLocator::iconDataUrl(const QString &iconPath, const QString &iconName)
{
    const std::optional<QByteArray> bytes = readModelFile(iconPath, MaxIconBytes);
    if (!bytes || bytes->isEmpty())
        return {};
    return QStringLiteral("data:") + iconContentType(iconName) + QStringLiteral(";base64,")
        + QString::fromLatin1(bytes->toBase64());
}

ModelLookupResult ModelLocator::locate(const QString &vtsModelName, const QString &vtsModelIconName,
                                       const QString &hint) const
{
    ModelLookupResult result;
    if (vtsModelName.isEmpty())
        return result;
    for (const QString &candidate : candidateFolders(hint)) {
        if (!QFileInfo(candidate).isDir())
            continue;
        const QString hit = findFile(candidate, vtsModelName, SearchDepth);
        if (hit.isEmpty())
            continue;
        // The log may name the model's files.
        LogRedaction::shared().allowFolder(QFileInfo(hit).absolutePath());
        const std::optional<QByteArray> bytes = readModelFile(hit, MaxSettingsFileBytes);
        if (!bytes)
            continue;
        const Result<QString> text = Utf8TextFile::decode(*bytes, Utf8TextFile::ByteOrderMark::Strip);
        if (!text) {
            qCDebug(lcHost) << "model settings file is not UTF-8, skipped:" << hit;
            continue;
        }
        result.found = true;
        result.modelPath = QDir::toNativeSeparators(QFileInfo(hit).absoluteFilePath());
        result.json = text.value();
        if (!vtsModelIconName.isEmpty()) {
            const QString icon = pathInsideFolder(QFileInfo(hit).absolutePath(), vtsModelIconName);
            if (!icon.isEmpty())
                result.iconDataUrl = iconDataUrl(icon, vtsModelIconName);
        }
        return result;
    }
    return result;
}

} // namespace quenza
