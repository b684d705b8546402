/*
 * Translates between the stored JSON record, the settings a scan uses and the configuration the
 * idle motion takes. Reading starts from the defaults and overwrites only what the record holds in
 * the right kind, so a damaged record still gives usable settings. One table of number fields
 * drives both the clamping and the writing of numbers. Reading does not clamp; a caller that needs
 * the dialog's limits applies them afterwards.
 */
#include "ScanSettings.h"

#include <algorithm>

namespace quenza {

namespace {

using Json = ScanSettings::Json;

// The text is not compared with the known values.
void readText(const Json &record, const char *name, QString &field)
{
    const auto it = record.find(name);
    if (it != record.end() && it->is_string())
        field = QString::fromStdString(it->get<std::string>());
}

// Whole and fractional JSON numbers both count; a number stored as text, such as "3", leaves the
// default.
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
    // A stored object replaces the defaults instead of merging with them: {"MouthOpen": true}
    // drives the mouth alone, without the three head angles. A missing or non-object entry has
    // returned above and keeps them.
    field.clear();
    for (const auto &[key, value] : it->items()) {
        if (value.is_boolean())
            field[QString::fromStdString(key)] = value.get<bool>();
    }
}

// Columns follow NumberField: member, record name, minimum, maximum, step, clamped on start. A row
// added here is clamped and written without further code, but fromJson needs its own line to read
// it.
constexpr ScanSettings::NumberField NumberFields[] = {
    {&ScanSettings::holdSec, "holdSec", 0.1, 60, 0.1, true},
    {&ScanSettings::intervalMs, "intervalMs", 0, 3000, 25, false},
    {&ScanSettings::speed, "speed", 0.1, 3, 0.05, false},
    {&ScanSettings::ampl, "ampl", 0, 500, 5, false},
    {&ScanSettings::blinkCount, "blinkCount", 1, 10, 1, true},
    {&ScanSettings::blinkSpeed, "blinkSpeed", 50, 500, 10, true},
    {&ScanSettings::closeStay, "closeStay", 0.1, 10, 0.1, true},
    {&ScanSettings::closeSmile, "closeSmile", 0, 10, 0.1, true},
    {&ScanSettings::staticStay, "staticStay", 0.1, 10, 0.1, true},
    {&ScanSettings::staticSmile, "staticSmile", 0, 10, 0.1, true},
};

Json flags(const std::map<QString, bool> &map)
{
    // Starts as an object so that an empty map is written as {} and not as null, which readFlags
    // would ignore in favour of the defaults.
    Json out = Json::object();
    for (const auto &[key, on] : map)
        out[key.toStdString()] = on;
    return out;
}

// Only an explicit false excludes; an unknown key passes, so a new hotkey type or category is
// scanned until it is switched off.
bool excludedBy(const std::map<QString, bool> &filter, const QString &key)
{
    const auto it = filter.find(key);
    return it != filter.end() && !it->second;
}

} // namespace

std::span<const ScanSettings::NumberField> ScanSettings::numberFields()
{
    return NumberFields;
}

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
    // Rows not marked clampedOnStart pass through as they are: a holdSec of 0.02 becomes 0.1,
    // while an intervalMs of 5000 stays 5000. Values are not rounded to the step.
    for (const NumberField &number : NumberFields) {
        if (number.clampedOnStart)
            clamped.*number.member = std::clamp(clamped.*number.member, number.minimum, number.maximum);
    }
    return clamped;
}

Json ScanSettings::clampedForStart(Json record)
{
    // Assigning a member by name below would throw on an array or a plain value.
    if (!record.is_object())
        record = Json::object();
    // Going through fromJson also repairs the record: a clamped number that is missing or of the
    // wrong kind is stored with its default.
    const ScanSettings clamped = fromJson(record).clampedToDialogRanges();
    for (const NumberField &number : NumberFields) {
        if (number.clampedOnStart)
            record[number.name] = clamped.*number.member;
    }
    record["jitter"] = true;
    return record;
}

Json ScanSettings::toJson() const
{
    Json record = Json::object();
    record["mode"] = mode.toStdString();
    record["order"] = order.toStdString();
    record["speedMode"] = speedMode.toStdString();
    record["cycle"] = cycle;
    record["autoMotion"] = autoMotion;
    record["jitter"] = jitter;
    record["autoBlink"] = autoBlink;
    for (const NumberField &number : NumberFields)
        record[number.name] = this->*number.member;
    record["paramOn"] = flags(paramOn);
    record["typeFilter"] = flags(typeFilter);
    record["catFilter"] = flags(catFilter);
    return record;
}

MotionConfig ScanSettings::motionConfig() const
{
    MotionConfig config;
    // With autoMotion off the list stays empty and only the blink cycle can move the model.
    if (autoMotion) {
        for (const auto &[name, on] : paramOn) {
            if (on)
                config.paramIds.append(name);
        }
    }
    config.speed = speed;
    // Per cent to factor: 150 becomes 1.5.
    config.ampMul = ampl / 100.0;
    config.random = jitter;
    if (autoBlink) {
        // The "close" pair times the closed eyes and the "static" pair the open ones, each first
        // without and then with the smile.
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

// Both filters must let the hotkey through. One without a category is looked up under
// Uncategorised, so a false there drops all such hotkeys.
bool ScanSettings::includes(const ScanHotkey &hotkey) const
{
    return !excludedBy(typeFilter, hotkey.type) && !excludedBy(catFilter, hotkey.category.value_or(Uncategorised));
}

} // namespace quenza
