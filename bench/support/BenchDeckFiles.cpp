/*
 * Builds the two halves of a benchmark deck that have to agree: the mock model with its hotkeys,
 * and the stored data file that switches the first of them on. Both take the model id from one
 * constant and the hotkey ids from one function, so the stored profile names the same model and
 * hotkeys that the mock offers.
 */
#include "BenchDeckFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quenza::bench {

namespace {

const QString benchModelId = QStringLiteral("bench-model");

// Pads but never cuts: 7 gives "07", 12 gives "12" and 100 gives "100".
QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, QLatin1Char('0'));
}

} // namespace

mock::MockModel benchModel(int count)
{
    mock::MockModel model;
    model.id = benchModelId;
    model.name = QStringLiteral("Bench");
    model.vtsModelName = QStringLiteral("Bench.vtube.json");
    for (int i = 1; i <= count; ++i)
        model.hotkeys.push_back({.id = benchHotkeyId(i),
                                 .name = QStringLiteral("Toggle ") + twoDigits(i),
                                 .type = QStringLiteral("ToggleItemScene"),
                                 .file = QStringLiteral("Scene") + twoDigits(i)});
    return model;
}

QString benchHotkeyId(int number)
{
    return QStringLiteral("hk") + twoDigits(number);
}

QByteArray benchDataFile(quint16 port, int on)
{
    // An `on` of 0 leaves this empty, and nothing here checks `on` against the model's hotkey
    // count.
    QJsonObject meta;
    for (int i = 1; i <= on; ++i)
        meta.insert(benchHotkeyId(i), QJsonObject{{QStringLiteral("enabled"), true}});
    const QJsonObject config{{QStringLiteral("language"), QStringLiteral("English")},
                             {QStringLiteral("instances"),
                              QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("i1")},
                                                     {QStringLiteral("port"), port},
                                                     {QStringLiteral("label"), QStringLiteral("Port: %1").arg(port)},
                                                     {QStringLiteral("authToken"), QJsonValue::Null}}}},
                             {QStringLiteral("modelProfiles"),
                              QJsonObject{{benchModelId, QJsonObject{{QStringLiteral("hotkey_meta"), meta}}}}}};
    // The configuration is stored as a string holding JSON text, not as a nested object, so it is
    // serialised twice.
    const QJsonObject store{{QStringLiteral("vts-multi-controller-config"),
                             QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact))}};
    return QJsonDocument(store).toJson(QJsonDocument::Compact);
}

} // namespace quenza::bench
