/*
 * Reads the terms and main JSON tables of each built-in language from the program's resources into
 * hashes; a table that cannot be opened is logged and left empty while the others still load.
 */
#include "views/text/TextTables.h"

#include "base/Logging.h"
#include "views/text/Languages.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace quenza {
namespace {

QHash<QString, QString> readTable(const QString &name)
{
    QHash<QString, QString> table;
    QFile file(QStringLiteral(":/quenza/i18n/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcViews) << "text table missing:" << name;
        return table;
    }
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    // A value that is not a string is stored as an empty text, so its key still counts as present.
    for (auto it = object.begin(); it != object.end(); ++it)
        table.insert(it.key(), it.value().toString());
    return table;
}

LanguageTables readLanguage(const QString &code)
{
    return {readTable(QStringLiteral("terms.") + code), readTable(QStringLiteral("main.") + code)};
}

} // namespace

TextTables TextTables::builtIn()
{
    TextTables tables;
    // Translator looks tables up by these identifiers; the code only picks the files, so "ja"
    // reads terms.ja.json and main.ja.json.
    tables.languages.insert(Languages::chinese(), readLanguage(QStringLiteral("zh-TW")));
    tables.languages.insert(Languages::english(), readLanguage(QStringLiteral("en")));
    tables.languages.insert(Languages::japanese(), readLanguage(QStringLiteral("ja")));
    return tables;
}

} // namespace quenza
