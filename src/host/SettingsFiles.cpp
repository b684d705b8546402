/*
 * Lets settings text be read or written only under a file name that ends in a JSON extension. Both
 * entry points check the name first and fail with one shared message, so a refused path is not
 * opened; otherwise Utf8TextFile does the work and its result is passed on. The content itself is
 * not checked to be JSON here.
 */
#include "SettingsFiles.h"

#include "host/locator/Utf8TextFile.h"

#include <QFileInfo>

namespace quenza {

const QString &SettingsFiles::onlyJsonMessage()
{
    static const QString message = QStringLiteral("Only .json files are allowed");
    return message;
}

bool SettingsFiles::isJsonFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers -1 (no dot) and 0: "settings" and ".json" are refused, while "a.b.JSON" goes on with
    // "JSON".
    if (dot <= 0)
        return false;
    const QStringView extension = QStringView(name).mid(dot + 1);
    if (extension.size() != 4)
        return false;
    // ASCII letters only: Unicode case folding would let e.g. "ſ" pass as "s".
    static constexpr char16_t json[] = u"json";
    for (qsizetype i = 0; i < 4; ++i) {
        char16_t c = extension[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c - u'A' + u'a');
        if (c != json[i])
            return false;
    }
    return true;
}

Result<void> SettingsFiles::writeTextFile(const QString &path, const QString &contents)
{
    if (!isJsonFileName(path))
        return Result<void>::failure(onlyJsonMessage());
    return Utf8TextFile::write(path, contents);
}

Result<QString> SettingsFiles::readTextFile(const QString &path)
{
    if (!isJsonFileName(path))
        return Result<QString>::failure(onlyJsonMessage());
    return Utf8TextFile::read(path).text;
}

} // namespace quenza
