/*
 * Keeps the controller's settings as one JSON record and gives typed access to it. A record starts
 * as the defaults, is overlaid with the stored members and is then repaired by fixUp. Later
 * changes through set are not repaired, so the readers check shapes again for themselves. Model
 * profiles are changed one at a time inside the same record.
 */
#include "ControllerConfig.h"

namespace quenza {

namespace {

// The comparison is exact, case included: "Dark" is not "dark" and gives the fallback.
QString oneOf(const QString &value, std::initializer_list<const char *> allowed, const char *fallback)
{
    for (const char *a : allowed) {
        if (value == QLatin1String(a))
            return value;
    }
    return QLatin1String(fallback);
}

} // namespace

ControllerConfig::ControllerConfig() : m_json(defaults())
{
}

Json ControllerConfig::defaultScanConfig()
{
    return Json{
        {"mode", "full"},       {"order", "sequential"},
        {"speedMode", "fixed"}, {"holdSec", 2.5},
        {"intervalMs", 400},    {"cycle", false},
        {"autoMotion", true},   {"speed", 1},
        {"ampl", 100},          {"jitter", true},
        {"autoBlink", true},    {"blinkCount", 3},
        {"blinkSpeed", 140},    {"closeStay", 2},
        {"closeSmile", 1.5},    {"staticStay", 1},
        {"staticSmile", 2},     {"paramOn", Json{{"FaceAngleX", true}, {"FaceAngleY", true}, {"FaceAngleZ", true}}},
    };
}

Json ControllerConfig::defaults()
{
    return Json{
        {"theme", "light"},
        {"accent", "#c4b5ff"},
        {"language", "\u4e2d\u6587"},
        {"showBindings", true},
        {"pinnedTop", false},
        {"pinnedTopConfigured", false},
        {"hotkeyView", "grid"},
        {"comboView", "list"},
        {"instances",
         Json::array({Json{{"id", "i1"}, {"port", 8001}, {"label", "Port: 8001"}, {"authToken", nullptr}}})},
        {"modelProfiles", Json::object()},
        {"scanConfig", defaultScanConfig()},
    };
}

// Has to be given the stored record itself: after fromStored the unusable values have already been
// replaced, and nothing would be reported.
QStringList ControllerConfig::unusableMembers(const Json &stored)
{
    QStringList names;
    if (const Json *list = json::member(stored, "instances"); list && !list->is_null() && !list->is_array())
        names << QStringLiteral("instances");
    if (const Json *profiles = json::member(stored, "modelProfiles");
        profiles && !profiles->is_null() && !profiles->is_object())
        names << QStringLiteral("modelProfiles");
    return names;
}

ControllerConfig ControllerConfig::fromStored(const Json &stored)
{
    ControllerConfig config;
    config.set(stored);
    config.fixUp();
    return config;
}

void ControllerConfig::set(const Json &fields)
{
    // Anything but an object changes nothing, so a stored list or text leaves the defaults in
    // place.
    if (!fields.is_object())
        return;
    // Each value is replaced whole. A stored scanConfig of {"speed": 2} drops the other default
    // scan settings, and scanConfig() then returns just that one member.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        m_json[it.key()] = it.value();
}

void ControllerConfig::fixUp()
{
    // Runs only on loading. A caller that sets pinnedTop to true without pinnedTopConfigured reads
    // true until the record is next loaded, and false from then on.
    if (!json::boolOr(m_json, "pinnedTopConfigured", false))
        m_json["pinnedTop"] = false;

    if (Json &profiles = m_json["modelProfiles"]; !profiles.is_object())
        profiles = Json::object();

    Json &list = m_json["instances"];
    if (!list.is_array())
        list = defaults()["instances"];
    for (Json &entry : list) {
        // Entries that are not objects stay in the record untouched; instances() passes over them
        // too.
        if (!entry.is_object())
            continue;
        entry["label"] = json::utf8(normaliseInstanceLabel(json::textOr(entry, "label"), storedInstancePort(entry)));
    }
}

QString ControllerConfig::theme() const
{
    return oneOf(json::textOr(m_json, "theme"), {"light", "dark"}, "light");
}

QString ControllerConfig::accent() const
{
    // Any stored text is accepted here, unlike the theme, which must be one of a fixed set.
    return json::textOr(m_json, "accent", QStringLiteral("#c4b5ff"));
}

QString ControllerConfig::language() const
{
    return json::textOr(m_json, "language", QStringLiteral("\u4e2d\u6587"));
}

bool ControllerConfig::showBindings() const
{
    return json::boolOr(m_json, "showBindings", true);
}

bool ControllerConfig::pinnedTop() const
{
    return json::boolOr(m_json, "pinnedTop", false);
}

QString ControllerConfig::hotkeyView() const
{
    return oneOf(json::textOr(m_json, "hotkeyView"), {"grid", "list"}, "grid");
}

QString ControllerConfig::comboView() const
{
    return oneOf(json::textOr(m_json, "comboView"), {"grid", "list"}, "list");
}

QString ControllerConfig::feedbackUrl() const
{
    const QString stored = json::textOr(m_json, "feedbackUrl");
    // An empty stored address counts as none.
    return stored.isEmpty() ? DefaultFeedbackUrl : stored;
}

// Keeps the stored order, but skipped entries make a place in this list differ from the place in
// the JSON array.
std::vector<InstanceEntry> ControllerConfig::instances() const
{
    std::vector<InstanceEntry> out;
    if (const Json *list = json::member(m_json, "instances"); list && list->is_array()) {
        for (const Json &entry : *list) {
            if (entry.is_object())
                out.push_back(InstanceEntry::fromStored(entry));
        }
    }
    return out;
}

Json ControllerConfig::scanConfig() const
{
    const Json *scan = json::member(m_json, "scanConfig");
    return scan && scan->is_object() ? *scan : defaultScanConfig();
}

std::optional<ModelProfile> ControllerConfig::modelProfile(const QString &modelId) const
{
    const Json *profiles = json::member(m_json, "modelProfiles");
    if (!profiles)
        return std::nullopt;
    // The temporary key text lives until the end of this statement, which is long enough for the
    // lookup.
    const Json *profile = json::member(*profiles, json::utf8(modelId).c_str());
    if (!profile || !profile->is_object())
        return std::nullopt;
    return ModelProfile::fromJson(*profile);
}

Json &ControllerConfig::modelProfiles()
{
    // Checked again although fixUp did so, since set can put any value here. A value that is not
    // an object is discarded.
    Json &profiles = m_json["modelProfiles"];
    if (!profiles.is_object())
        profiles = Json::object();
    return profiles;
}

void ControllerConfig::setModelProfile(const QString &modelId, const ModelProfile &profile)
{
    // A model without a profile gets a null entry here. The old entry is moved into writeOnto and
    // its result is stored back, so the profile is written over the existing record instead of
    // starting from nothing.
    Json &entry = modelProfiles()[json::utf8(modelId)];
    entry = profile.writeOnto(std::move(entry));
}

bool ControllerConfig::removeModelProfile(const QString &modelId)
{
    // Looked up without creating it, so a removal that finds nothing leaves the record as it was.
    // A second removal of the same model returns false, because erase then counts 0.
    const Json *profiles = json::member(m_json, "modelProfiles");
    if (!profiles || !profiles->is_object())
        return false;
    return m_json["modelProfiles"].erase(json::utf8(modelId)) > 0;
}

} // namespace quenza
