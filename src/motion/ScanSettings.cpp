#include "ScanSettings.h"

#include <algorithm>

namespace quenza {

namespace {

using Json = ScanSettings::Json;

void readText(const Json &record, const char *name, QString &field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_string())
        field = QString::fromStdString(it->get<std::string>());
}

void readNumber(const Json &record, const char *name, double &field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_number())
        field = it->get<double>();
}

void readBool(const Json &record, const char *name, bool &field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_boolean())
        field = it->get<bool>();
}

// Keeps the boolean entries of an object; anything else in it means nothing.
void readFlags(const Json &record, const char *name, std::map<QString, bool> &field)
{
    const auto it = record.find(name);
    if (it == record.end() || !it->is_object())
        return;
    field.clear();
    for (const auto &[key, value] : it->items()) {
        if (value.is_boolean())
            field[QString::fromStdString(key)] = value.get<bool>();
    }
}

struct Range {
    double ScanSettings::*field;
    const char *name;
    double minimum;
    double maximum;
};

// The number fields the dialog clamps when a scan is started, with their ranges.
constexpr Range ClampedRanges[] = {
    {&ScanSettings::holdSec, "holdSec", 0.1, 60},
    {&ScanSettings::blinkCount, "blinkCount", 1, 10},
    {&ScanSettings::blinkSpeed, "blinkSpeed", 50, 500},
    {&ScanSettings::closeStay, "closeStay", 0.1, 10},
    {&ScanSettings::closeSmile, "closeSmile", 0, 10},
    {&ScanSettings::staticStay, "staticStay", 0.1, 10},
    {&ScanSettings::staticSmile, "staticSmile", 0, 10},
};

bool excludedBy(const std::map<QString, bool> &filter, const QString &key)
{
    const auto it = filter.find(key);
    return it != filter.end() && !it->second;
}

} // namespace

ScanSettings ScanSettings::fromJson(const Json &record)
{
    ScanSettings settings;
    if (!record.is_object())
        return settings;
    readText(record, "mode", settings.mode);
    readText(record, "order", settings.order);
    readText(record, "speedMode", settings.speedMode);
    readNumber(record, "holdSec", settings.holdSec);
    readNumber(record, "intervalMs", settings.intervalMs);
    readBool(record, "cycle", settings.cycle);
    readBool(record, "autoMotion", settings.autoMotion);
    readNumber(record, "speed", settings.speed);
    readNumber(record, "ampl", settings.ampl);
    readBool(record, "jitter", settings.jitter);
    readBool(record, "autoBlink", settings.autoBlink);
    readNumber(record, "blinkCount", settings.blinkCount);
    readNumber(record, "blinkSpeed", settings.blinkSpeed);
    readNumber(record, "closeStay", settings.closeStay);
    readNumber(record, "closeSmile", settings.closeSmile);
    readNumber(record, "staticStay", settings.staticStay);
    readNumber(record, "staticSmile", settings.staticSmile);
    readFlags(record, "paramOn", settings.paramOn);
    readFlags(record, "typeFilter", settings.typeFilter);
    readFlags(record, "catFilter", settings.catFilter);
    return settings;
}

ScanSettings ScanSettings::clampedToDialogRanges() const
{
    ScanSettings clamped = *this;
    for (const Range &range : ClampedRanges)
        clamped.*range.field = std::clamp(clamped.*range.field, range.minimum, range.maximum);
    return clamped;
}

Json ScanSettings::clampedForStart(Json record)
{
    if (!record.is_object())
        record = Json::object();
    const ScanSettings clamped = fromJson(record).clampedToDialogRanges();
    for (const Range &range : ClampedRanges)
        record[range.name] = clamped.*range.field;
    record["jitter"] = true;
    return record;
}

MotionConfig ScanSettings::motionConfig() const
{
    MotionConfig config;
    if (autoMotion) {
        for (const auto &[name, on] : paramOn) {
            if (on)
                config.paramIds.append(name);
        }
    }
    config.speed = speed;
    config.ampMul = ampl / 100.0;
    config.random = jitter;
    if (autoBlink) {
        BlinkConfig eye;
        eye.enabled = true;
        eye.blinkCount = blinkCount;
        eye.blinkSpeedMs = blinkSpeed;
        eye.closedSec = closeStay;
        eye.smileClosedSec = closeSmile;
        eye.openSec = staticStay;
        eye.smileOpenSec = staticSmile;
        config.eye = eye;
    }
    return config;
}

bool ScanSettings::includes(const ScanHotkey &hotkey) const
{
    return !excludedBy(typeFilter, hotkey.type) && !excludedBy(catFilter, hotkey.category.value_or(Uncategorised));
}

} // namespace quenza
