#pragma once

#include <QString>
#include <QTest>

#ifdef Q_OS_UNIX
#include <filesystem>

#include <sys/fsuid.h>
#include <unistd.h>

namespace quenza::testing {

// File permissions bind root too while this lives: the thread's file system user
// becomes "nobody", who owns the tree. Does nothing for other users.
class FilesAsAnotherUser {
public:
    explicit FilesAsAnotherUser(const QString &tree)
    {
        if (::geteuid() != 0)
            return;
        constexpr uid_t Nobody = 65534;
        namespace fs = std::filesystem;
        const fs::path root = tree.toStdString();
        QVERIFY(::lchown(root.c_str(), Nobody, Nobody) == 0);
        for (const auto &entry : fs::recursive_directory_iterator(root))
            QVERIFY(::lchown(entry.path().c_str(), Nobody, Nobody) == 0);
        ::setfsuid(Nobody);
        m_active = true;
    }
    ~FilesAsAnotherUser()
    {
        if (m_active)
            ::setfsuid(0);
    }
    FilesAsAnotherUser(const FilesAsAnotherUser &) = delete;
    FilesAsAnotherUser &operator=(const FilesAsAnotherUser &) = delete;

private:
    bool m_active = false;
};

} // namespace quenza::testing
#endif
