/*
 * Answers which icons exist and where their drawings lie, from a catalog parsed out of the icon
 * map on first use. The lists come from its sections, while contains and resourcePath consult one
 * set of ids across all sections.
 */
#include "views/style/IconSet.h"

#include "base/Logging.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>

namespace quenza {
namespace {

struct IconCatalog {
    QHash<QString, QStringList> sections;
    QSet<QString> ids;
};

// Read once from the copy of assets/icons.map in the resources.
const IconCatalog &catalog()
{
    // A static's initialisation runs once even when several threads arrive together. A failed read
    // is kept too: the lists stay empty and every id resolves to the fallback glyph.
    static const IconCatalog loaded = [] {
        IconCatalog result;
        QFile file(QStringLiteral(":/quenza/icons/icons.map"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qCWarning(lcViews) << "icon map missing from the resources";
            return result;
        }
        QTextStream in(&file);
        QString section;
        while (!in.atEnd()) {
            const QString line = in.readLine().trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[')) {
                // Drops the first and last character: "[picker]" has 8, so 6 are taken from
                // position 1.
                section = line.mid(1, line.size() - 2);
                continue;
            }
            // The id ends at the first space and the rest of the line is ignored. Appending keeps
            // the file's order.
            const QString id = line.section(u' ', 0, 0);
            result.sections[section].append(id);
            result.ids.insert(id);
        }
        return result;
    }();
    return loaded;
}

} // namespace

QStringList IconSet::pickerIds()
{
    return catalog().sections.value(QStringLiteral("picker"));
}
QStringList IconSet::automaticIds()
{
    return catalog().sections.value(QStringLiteral("automatic"));
}
QStringList IconSet::interfaceIds()
{
    return catalog().sections.value(QStringLiteral("interface"));
}

bool IconSet::contains(const QString &id)
{
    return catalog().ids.contains(id);
}

QString IconSet::resourcePath(const QString &id)
{
    return QStringLiteral(":/quenza/icons/%1.svg").arg(contains(id) ? id : fallbackId());
}

} // namespace quenza
