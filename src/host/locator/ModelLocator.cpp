#include "ModelLocator.h"

#include "base/LogRedaction.h"
#include "base/Logging.h"
#include "host/locator/SteamLibraryList.h"
#include "host/locator/Utf8TextFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace quenza {

namespace {

const QString ModelsPath = QStringLiteral("VTube Studio_Data/StreamingAssets/Live2DModels");
const QString SteamAppPath = QStringLiteral("steamapps/common/VTube Studio/");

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
    if (!vdf)
        return;
    for (const QString &library : steamLibraryPaths(vdf.value()))
        candidates.append(join(QDir::fromNativeSeparators(library), SteamAppPath + ModelsPath));
}

} // namespace

QStringList ModelLocator::candidateFolders(const QString &hint) const
{
    QStringList candidates;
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
    const QString direct = join(folder, fileName);
    if (QFileInfo(direct).isFile())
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
    return QStringLiteral("image/png");
}

QString ModelLocator::iconDataUrl(const QString &iconPath)
{
    QFile file(iconPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError)
        return {};
    return QStringLiteral("data:") + iconContentType(iconPath) + QStringLiteral(";base64,")
        + QString::fromLatin1(bytes.toBase64());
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
        const Result<QString> text = Utf8TextFile::read(hit, Utf8TextFile::ByteOrderMark::Strip).text;
        if (!text) {
            qCDebug(lcHost) << "model settings file is not readable UTF-8, skipped:" << hit;
            continue;
        }
        result.found = true;
        result.modelPath = QDir::toNativeSeparators(QFileInfo(hit).absoluteFilePath());
        result.json = text.value();
        if (!vtsModelIconName.isEmpty())
            result.iconDataUrl = iconDataUrl(join(QFileInfo(hit).absolutePath(), vtsModelIconName));
        return result;
    }
    return result;
}

} // namespace quenza
