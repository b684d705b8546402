// Saves the data file in an endless loop, as Quenza's data store does, until it is
// killed. Arguments: the sandbox folder and the first version number. It loads the
// file first, as every start does, and says so on its output; a file it cannot load
// ends it with code 2.

#include "SaveVersions.h"
#include "host/LocalDataStore.h"

#include <QDir>
#include <QTextStream>

#include <cstdio>

using namespace quenza;

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 1;
    const QString sandbox = QString::fromLocal8Bit(argv[1]);
    quint64 version = QByteArray(argv[2]).toULongLong();
    LocalDataStore store({
        [&] { return Result<QString>::success(QDir(sandbox).filePath(QStringLiteral("roaming"))); },
        [&] { return Result<QString>::success(QDir(sandbox).filePath(QStringLiteral("app/quenza"))); },
    });
    if (!store.load())
        return 2;
    // The test's random moment is counted from here, not from a start that a busy
    // machine may make longer than the whole wait.
    std::fputs("loaded\n", stdout);
    std::fflush(stdout);
    for (;; ++version) {
        if (!store.save(testing::saveVersion(version).toUtf8()))
            return 3;
    }
}
