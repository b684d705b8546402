/*
 * Carries log messages from the threads that log them to a file written by one background thread.
 * handle() passes a message to take(), which filters it and queues it under m_mutex; run() swaps
 * the queue out, then formats and appends with the lock released. open() starts that thread, so
 * until then lines only wait. m_taken and m_done count lines in and out under the same mutex, and
 * flush() compares them.
 */
#include "LogFile.h"

#include "host/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <atomic>

namespace quenza {

namespace {

std::atomic<LogFile *> installedLog{nullptr};
std::atomic<QtMessageHandler> previousHandler{nullptr};

char typeLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 'D';
    case QtInfoMsg: return 'I';
    case QtWarningMsg: return 'W';
    case QtCriticalMsg: return 'E';
    case QtFatalMsg: return 'F';
    }
    return '?';
}

// Named one by one because QtMsgType is not ordered by severity: QtInfoMsg has a higher value than
// QtFatalMsg.
bool atLeastWarning(QtMsgType type)
{
    return type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
}

} // namespace

bool LogFile::debugRequested()
{
    return qEnvironmentVariable("QUENZA_LOG").compare(QLatin1String("debug"), Qt::CaseInsensitive) == 0;
}

QString LogFile::oldFileName(int n)
{
    return QStringLiteral("quenza.%1.log").arg(n);
}

LogFile::LogFile(Options options, LogRedaction &redaction) : m_options(std::move(options)), m_redaction(redaction)
{
}

LogFile::~LogFile()
{
    if (m_installed) {
        installedLog.store(nullptr);
        qInstallMessageHandler(previousHandler.load());
    }
    {
        // Set under the lock, so the writer cannot miss it between testing its wait condition and
        // going to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

void LogFile::install()
{
    m_installed = true;
    installedLog.store(this);
    previousHandler.store(qInstallMessageHandler(&LogFile::handle));
}

void LogFile::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogFile *log = installedLog.load();
    if (log) {
        log->take(type, context.category, message);
        // The program ends after a fatal message: it must be in the file first.
        if (type == QtFatalMsg)
            log->flush();
    }
    if (const QtMessageHandler previous = previousHandler.load())
        previous(type, context, message);
}

bool LogFile::keeps(QtMsgType type, const char *category) const
{
    // The dot counts: "quenza.host" passes, plain "quenza" does not. open() queues its first line
    // directly and so bypasses this test.
    if (!category || qstrncmp(category, "quenza.", 7) != 0)
        return false;
    return m_options.debug || atLeastWarning(type);
}

void LogFile::take(QtMsgType type, const char *category, const QString &message)
{
    if (!keeps(type, category))
        return;
    Entry entry{m_options.clock(), type, QString::fromLatin1(category), message};
    {
        std::lock_guard lock(m_mutex);
        // A dropped line is not added to m_taken, or a later flush() would wait for a line that is
        // never written.
        if (!m_open && qsizetype(m_waiting.size()) >= WaitingLinesKept)
            return;
        m_waiting.push_back(std::move(entry));
        ++m_taken;
    }
    m_wake.notify_one();
}

void LogFile::open(const QString &folder)
{
    std::lock_guard lock(m_mutex);
    if (m_open)
        return;
    m_folder = folder;
    m_open = true;
    // The first line of each start says what ran.
    m_waiting.push_front({m_options.clock(), QtInfoMsg, QStringLiteral("quenza"),
                          AppIdentity::productName() + QLatin1Char(' ') + AppIdentity::version()
                              + QStringLiteral(" on ") + QSysInfo::prettyProductName() + QStringLiteral(", Qt ")
                              + QLatin1String(qVersion())});
    // Counted like the others, since run() adds the whole batch to m_done; left out, flush() could
    // return one line early.
    ++m_taken;
    m_writer = std::thread([this] { run(); });
}

QString LogFile::folder() const
{
    return m_folder;
}

void LogFile::flush()
{
    std::unique_lock lock(m_mutex);
    if (!m_open)
        return;
    // Fixed at entry, so later lines do not prolong the wait: with 12 taken and 9 done, it ends
    // once m_done reaches 12.
    const quint64 target = m_taken;
    m_written.wait(lock, [&] { return m_done >= target || !m_writer.joinable(); });
}

QString LogFile::format(const Entry &entry) const
{
    QString text = m_redaction.clean(entry.message);
    // Lines that follow the first are indented, so every entry starts with its time.
    text.replace(QLatin1Char('\n'), QLatin1String("\n    "));
    return entry.time.toString(Qt::ISODateWithMs) + QLatin1Char(' ') + QLatin1Char(typeLetter(entry.type))
        + QLatin1Char(' ') + entry.category + QStringLiteral(": ") + text + QLatin1Char('\n');
}

void LogFile::run()
{
    m_size = QFileInfo(QDir(m_folder).filePath(QLatin1String(FileName))).size();
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return !m_waiting.empty() || m_stopping; });
        if (m_waiting.empty())
            return;
        std::deque<Entry> batch;
        batch.swap(m_waiting);
        lock.unlock();
        QByteArray bytes;
        for (const Entry &entry : batch) {
            const QByteArray line = format(entry).toUtf8();
            // With maxBytes 1000, m_size 900 and 80 bytes gathered, a 50-byte line would make
            // 1030: the 80 go out first and the line starts the next chunk, for which append()
            // rotates. A line is never split, even one longer than the limit.
            if (!bytes.isEmpty() && m_size + bytes.size() + line.size() > m_options.maxBytes) {
                append(bytes);
                bytes.clear();
            }
            bytes += line;
        }
        append(bytes);
        lock.lock();
        m_done += batch.size();
        m_written.notify_all();
    }
}

void LogFile::append(const QByteArray &bytes)
{
    // An empty file is not rotated, so an oversized line goes into it whole.
    if (m_size > 0 && m_size + bytes.size() > m_options.maxBytes)
        rotate();
    QFile file(QDir(m_folder).filePath(QLatin1String(FileName)));
    // A file that cannot be written loses these lines; there is nowhere to report it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    if (file.write(bytes) == bytes.size())
        m_size = file.size();
}

void LogFile::rotate()
{
    const QDir folder(m_folder);
    const auto name = [](int n) { return n == 0 ? QString::fromLatin1(FileName) : oldFileName(n); };
    // QFile::rename does not overwrite, so the oldest goes first and the rest move from the
    // highest number down: with 3 kept, quenza.3.log is deleted, then 2 becomes 3, 1 becomes 2 and
    // quenza.log becomes 1.
    QFile::remove(folder.filePath(name(m_options.oldFilesKept)));
    for (int n = m_options.oldFilesKept - 1; n >= 0; --n) {
        if (QFile::exists(folder.filePath(name(n))))
            QFile::rename(folder.filePath(name(n)), folder.filePath(name(n + 1)));
    }
    // The file stays when it cannot move (open elsewhere without sharing): writing goes on there.
    m_size = QFileInfo(folder.filePath(name(0))).size();
}

} // namespace quenza
