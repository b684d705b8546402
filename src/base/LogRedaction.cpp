#include "LogRedaction.h"

#include <QDir>
#include <QRegularExpression>

namespace quenza {

namespace {

const QString PathMark = QStringLiteral("[path]");

// One comparable form for a path as it may appear in a line: '/' separators, no
// file: scheme, no "." or ".." steps.
QString normalised(QString path)
{
    static const QRegularExpression fileScheme(QStringLiteral("^file:/*"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch scheme = fileScheme.match(path); scheme.hasMatch()) {
        path.remove(0, scheme.capturedLength());
        // file:///C:/x names C:/x; file:///home/x names /home/x.
        static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
        if (!drive.match(path).hasMatch())
            path.prepend(QLatin1Char('/'));
    }
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool network = path.startsWith(QLatin1String("//"));
    path = QDir::cleanPath(path);
    if (network && !path.startsWith(QLatin1String("//")))
        path.prepend(QLatin1Char('/'));
    return path;
}

// Whether a text, as a whole, is written like an absolute path or a file URL.
bool looksLikePath(const QString &text)
{
    static const QRegularExpression start(QStringLiteral(R"re(^(?:file:|[A-Za-z]:[\\/]|\\\\|//?(?=[^\s/])))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    return start.match(text).hasMatch();
}

// The text of a string as QDebug quotes it: backslash escapes undone.
QString unquoted(QStringView quoted)
{
    QString out;
    out.reserve(quoted.size());
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size())
            ++i;
        out.append(quoted[i]);
    }
    return out;
}

} // namespace

LogRedaction &LogRedaction::shared()
{
    static LogRedaction redaction;
    return redaction;
}

void LogRedaction::addSecret(const QString &secret)
{
    if (secret.size() < ShortestSecret)
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_secrets.contains(secret))
        m_secrets.append(secret);
}

void LogRedaction::allowFolder(const QString &folder)
{
    QString path = normalised(folder);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    if (!m_folders.contains(path))
        m_folders.append(path);
}

bool LogRedaction::allowed(QString path) const
{
    path = normalised(path);
    QMutexLocker lock(&m_mutex);
    for (const QString &folder : m_folders) {
        // Windows paths compare without case; elsewhere a false match costs nothing worse.
        if (path.compare(folder, Qt::CaseInsensitive) == 0)
            return true;
        if (path.size() > folder.size() && path.startsWith(folder, Qt::CaseInsensitive)
            && (folder.endsWith(QLatin1Char('/')) || path[folder.size()] == QLatin1Char('/')))
            return true;
    }
    return false;
}

QString LogRedaction::cleanPaths(const QString &text) const
{
    // Quoted strings as QDebug writes them (a path in one may hold spaces), and bare
    // paths up to the next space or quote, without the punctuation that ends a clause.
    // A bare path starts a word: "ws://host/x" and "a/b" are not paths.
    static const QRegularExpression pieces(
        QStringLiteral(
            R"re("((?:[^"\\]|\\.)*)"|(?<![\w.:/\\-])(?:file:/+|[A-Za-z]:[\\/]|\\\\|/)[^\s"']*[^\s"':,.;)])re"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = pieces.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch piece = it.next();
        out.append(QStringView(text).mid(from, piece.capturedStart() - from));
        from = piece.capturedEnd();
        const bool quoted = piece.captured(0).startsWith(QLatin1Char('"'));
        const QString path = quoted ? unquoted(piece.capturedView(1)) : piece.captured(0);
        if (looksLikePath(path))
            out.append(allowed(path) ? piece.captured(0)
                           : quoted  ? QLatin1Char('"') + PathMark + QLatin1Char('"')
                                     : PathMark);
        else if (quoted) // a message quoted whole may hold a path among its words
            out.append(QLatin1Char('"') + cleanPaths(piece.captured(1)) + QLatin1Char('"'));
        else
            out.append(piece.captured(0));
    }
    out.append(QStringView(text).mid(from));
    return out;
}

QString LogRedaction::clean(const QString &line) const
{
    QString out = line;
    {
        QMutexLocker lock(&m_mutex);
        for (const QString &secret : m_secrets)
            out.replace(secret, QStringLiteral("[secret]"));
    }
    // A data: URL keeps its media type; a long run of Base64 letters goes whole.
    static const QRegularExpression dataUrl(QStringLiteral(R"re((data:[^,\s"']{0,100},)[^\s"')]+)re"),
                                            QRegularExpression::CaseInsensitiveOption);
    out.replace(dataUrl, QStringLiteral("\\1[cut]"));
    static const QRegularExpression dataRun(QStringLiteral("[A-Za-z0-9+/]{%1,}=*").arg(LongestDataRun));
    out.replace(dataRun, QStringLiteral("[data cut]"));
    return cleanPaths(out);
}

} // namespace quenza
