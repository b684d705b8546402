#pragma once

#include "base/LogRedaction.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace quenza {

// The log a user can send: the warnings and errors of Quenza's own logging categories
// (down to debug when asked), cleaned by LogRedaction, in "quenza.log" in the data
// folder. Lines wait in memory until the folder is known; a thread of its own writes
// them, so logging never waits on the disk. Before a line would take the file past its
// size it becomes "quenza.1.log" (the older ones moving up to "quenza.2.log" and on),
// and the oldest beyond the kept ones is deleted.
class LogFile {
public:
    static constexpr auto FileName = "quenza.log";
    // Lines kept while no folder is open yet; later ones are dropped.
    static constexpr qsizetype WaitingLinesKept = 1000;

    struct Options {
        qint64 maxBytes = 1024 * 1024;
        int oldFilesKept = 3;
        // Debug and info lines as well as warnings and errors.
        bool debug = false;
        std::function<QDateTime()> clock = &QDateTime::currentDateTime;
    };

    // QUENZA_LOG=debug asks for the debug lines.
    static bool debugRequested();
    // "quenza.<n>.log": the n-th file before the current one.
    static QString oldFileName(int n);

    explicit LogFile(Options options, LogRedaction &redaction = LogRedaction::shared());
    // Writes what is waiting, then stops taking messages.
    ~LogFile();
    LogFile(const LogFile &) = delete;
    LogFile &operator=(const LogFile &) = delete;

    // Becomes the process's message handler; the handler before it still gets every message.
    void install();
    // Starts writing into the folder: a line naming the program and its version, then
    // the lines that waited. Once only.
    void open(const QString &folder);
    QString folder() const;

    // One message, as the handler passes it on; the category decides whether it is kept.
    void take(QtMsgType type, const char *category, const QString &message);
    // Returns once every line taken so far is in the file (at once when none is open).
    void flush();

private:
    struct Entry {
        QDateTime time;
        QtMsgType type;
        QString category;
        QString message;
    };
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
    bool keeps(QtMsgType type, const char *category) const;
    QString format(const Entry &entry) const;
    void run();
    void append(const QByteArray &bytes);
    void rotate();

    Options m_options;
    LogRedaction &m_redaction;
    QString m_folder;
    bool m_installed = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    std::deque<Entry> m_waiting;
    quint64 m_taken = 0;
    quint64 m_done = 0;
    bool m_open = false;
    bool m_stopping = false;
    std::thread m_writer;
    // The writer's own: the current file's size.
    qint64 m_size = 0;
};

} // namespace quenza
