/*
 * Reads and writes a stored instance record, normalising port and label on the way in. toStored()
 * starts from an empty object, so only the keys it sets are written.
 */
#include "InstanceEntry.h"

#include <QRegularExpression>

#include <cmath>

namespace quenza {

QString normaliseInstanceLabel(const QString &label, int port)
{
    static const QRegularExpression oldDefault(QStringLiteral("^(?:\u4e3b\u93e1\u982d\\s*main|main|main camera)$"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::UseUnicodePropertiesOption);
    const QString trimmed = label.trimmed();
    // With port 8001, " Main " and a blank label both become "Port: 8001", while "main 2" is kept.
    if (trimmed.isEmpty() || oldDefault.match(trimmed).hasMatch())
        return QStringLiteral("Port: %1").arg(port);
    return trimmed;
}

int storedInstancePort(const Json &entry)
{
    const double port = json::numberOr(entry, "port", 0);
    // The range is tested on the double because converting NaN or an out-of-range value to int is
    // undefined. A fraction is cut, so 8001.9 gives 8001, while 70000 and -1 give 0.
    return std::isfinite(port) && port >= 0 && port <= 65535 ? int(port) : 0;
}

InstanceEntry InstanceEntry::fromStored(const Json &value)
{
    InstanceEntry e;
    e.id = json::textOr(value, "id");
    e.port = storedInstancePort(value);
    // The port has to be set first, since the replacement label contains it.
    e.label = normaliseInstanceLabel(json::textOr(value, "label"), e.port);
    e.authToken = json::optionalText(value, "authToken");
    return e;
}

Json InstanceEntry::toStored() const
{
    Json out = Json::object();
    out["id"] = json::utf8(id);
    out["port"] = port;
    out["label"] = json::utf8(label);
    out["authToken"] = authToken ? Json(json::utf8(*authToken)) : Json(nullptr);
    return out;
}

} // namespace quenza
