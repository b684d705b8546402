#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

namespace quenza {

// What a log line must never carry, taken out before the line is written to the log
// file a user may send: the secrets the program holds (plugin tokens), picture data
// (data: URLs, long Base64 runs) and paths outside the folders the log may name (the
// data folder and the model folders). Every member may be called from any thread.
class LogRedaction {
public:
    // Secrets shorter than this are not looked for: they would cut ordinary words.
    static constexpr qsizetype ShortestSecret = 8;
    // A run of Base64 letters this long is picture or other binary data, not text.
    static constexpr int LongestDataRun = 200;

    // The process's one set, which the log file uses and the code holding secrets feeds.
    static LogRedaction &shared();

    // Each occurrence becomes "[secret]".
    void addSecret(const QString &secret);
    // A folder whose paths the log may name, with everything under it.
    void allowFolder(const QString &folder);

    // The line as the log may hold it.
    QString clean(const QString &line) const;

private:
    bool allowed(QString path) const;
    QString cleanPaths(const QString &text) const;

    mutable QMutex m_mutex;
    QStringList m_secrets;
    QStringList m_folders; // with '/' separators and no '/' at the end
};

} // namespace quenza
