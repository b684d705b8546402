// Feeds arbitrary text as a file name that VTube Studio or a model file gives, resolved
// inside a model folder that holds files, subfolders and links of every kind: links to
// entries inside, to a file and a folder outside, to the root, to a device, to itself,
// and a sibling folder whose name begins with the folder's. What comes back must be an
// existing entry strictly inside the folder, in canonical form, and the very entry the
// name names; a name refused must name nothing, or something outside (by
// std::filesystem's reading, not Qt's).
#include "host/locator/PathInsideFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace quenza;

namespace {

namespace fs = std::filesystem;

std::unique_ptr<QTemporaryDir> machine;
QString folder; // canonical

void make(const QString &relative, bool isFolder = false)
{
    const QString path = machine->filePath(relative);
    QDir().mkpath(isFolder ? path : QFileInfo(path).absolutePath());
    if (!isFolder) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
    }
}

void link(const QString &target, const QString &relative)
{
    if (!QFile::link(target, machine->filePath(relative)))
        std::abort();
}

// Inside or equal, component by component.
bool isWithin(const fs::path &path, const fs::path &root)
{
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r)
            return false;
    }
    return true;
}

} // namespace

// The refusals' messages would cost more than the input itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quenza.*=false"));
    machine = std::make_unique<QTemporaryDir>();
    if (!machine->isValid())
        std::abort();
    make(QStringLiteral("secret.png"));
    make(QStringLiteral("model-sibling/x.png"));
    make(QStringLiteral("model/Hiyori.vtube.json"));
    make(QStringLiteral("model/icon.png"));
    make(QStringLiteral("model/sub/inner.png"));
    make(QStringLiteral("model/sub/deeper"), true);
    link(QStringLiteral("../secret.png"), QStringLiteral("model/link-out"));
    link(QStringLiteral(".."), QStringLiteral("model/folder-out"));
    link(QStringLiteral("sub/inner.png"), QStringLiteral("model/link-in"));
    link(QStringLiteral("sub"), QStringLiteral("model/folder-in"));
    link(QStringLiteral("/"), QStringLiteral("model/root"));
    link(QStringLiteral("/dev/zero"), QStringLiteral("model/zero"));
    link(QStringLiteral("loop"), QStringLiteral("model/loop"));
    folder = QFileInfo(machine->filePath(QStringLiteral("model"))).canonicalFilePath();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString resolved = pathInsideFolder(folder, name);
    if (!resolved.isEmpty()) {
        if (!resolved.startsWith(folder + QLatin1Char('/')) || resolved.size() <= folder.size() + 1)
            std::abort();
        if (!QFileInfo::exists(resolved) || QFileInfo(resolved).canonicalFilePath() != resolved)
            std::abort();
    }
    if (name.isEmpty() || name.contains(QChar(0)))
        return 0;
    // The entry the name names, by the standard library's reading of the same path.
    std::error_code error;
    const fs::path named = fs::canonical(fs::path(folder.toStdString()) / fs::path(name.toStdString()), error);
    if (error) {
        if (!resolved.isEmpty())
            std::abort();
        return 0;
    }
    const bool inside = named != fs::path(folder.toStdString()) && isWithin(named, fs::path(folder.toStdString()));
    if (inside != !resolved.isEmpty())
        std::abort();
    if (inside && named != fs::path(resolved.toStdString()))
        std::abort();
    return 0;
}
