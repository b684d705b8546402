// MockVtsEngine: what plugins set in VTube Studio's scene: injected tracking
// parameters (each held by one plugin while it keeps setting it) and post-processing.

#include "MockVtsEngine.h"

#include "MockJson.h"

#include <cmath>

namespace quenza::mock {

namespace {

using Json = MockVtsEngine::Json;
using mockjson::flag;
using mockjson::std8;
using mockjson::text;

// VTube Studio's default tracking parameters; a model adds none in the mock.
const std::set<QString> &inputParameters()
{
    // Built on the first call and then shared. Names must match exactly, so faceanglex is not
    // found.
    static const std::set<QString> names = {
        QStringLiteral("FacePositionX"), QStringLiteral("FacePositionY"),  QStringLiteral("FacePositionZ"),
        QStringLiteral("FaceAngleX"),    QStringLiteral("FaceAngleY"),     QStringLiteral("FaceAngleZ"),
        QStringLiteral("MouthSmile"),    QStringLiteral("MouthOpen"),      QStringLiteral("Brows"),
        QStringLiteral("TongueOut"),     QStringLiteral("EyeOpenLeft"),    QStringLiteral("EyeOpenRight"),
        QStringLiteral("EyeLeftX"),      QStringLiteral("EyeLeftY"),       QStringLiteral("EyeRightX"),
        QStringLiteral("EyeRightY"),     QStringLiteral("CheekPuff"),      QStringLiteral("FaceAngry"),
        QStringLiteral("BrowLeftY"),     QStringLiteral("BrowRightY"),     QStringLiteral("MouseX"),
        QStringLiteral("MouseY"),        QStringLiteral("VoiceFrequency"), QStringLiteral("VoiceVolume"),
        QStringLiteral("MouthX"),
    };
    return names;
}

// Applies to the value without its sign: 1000000 and -1000000 pass, 1000000.5 does not.
constexpr double MaxParameterValue = 1'000'000;

// Config IDs match in any letter case and without '_' or '-'.
QString configKey(const QString &configId)
{
    // For example, Bloom_Strength and bloom-strength both become bloomstrength. Each access to
    // m_postProcessingValues by ID has to use this key, or one setting would be stored twice.
    QString key = configId.toLower();
    key.remove(QLatin1Char('_'));
    key.remove(QLatin1Char('-'));
    return key;
}

} // namespace

// Gives what the connection holds at this moment. An expired entry is not removed here; it stops
// counting once its age reaches ParameterHoldNs.
std::map<QString, double> MockVtsEngine::injectedParameters(int connection) const
{
    std::map<QString, double> held;
    for (const auto &[name, parameter] : m_parameters) {
        if (parameter.connection == connection && nowNs() - parameter.setAtNs < ParameterHoldNs)
            held.emplace(name, parameter.value);
    }
    return held;
}

// Works in two passes, the first checking each entry and the second storing them. The first fault
// found decides the error, so an unknown name is reported before a bad value in the same entry.
std::optional<Json> MockVtsEngine::injectParameters(int connection, const QString &id, const Json &data)
{
    const auto values = data.is_object() ? data.find("parameterValues") : data.end();
    // A missing list, one that is no array and an empty one all give the same error.
    if (!data.is_object() || values == data.end() || !values->is_array() || values->empty())
        return apiError(id, 450, QStringLiteral("No data provided"));
    // Only a request without a mode falls back to "set"; a mode that is given must be one of the
    // two words in lower case.
    const QString mode = data.contains("mode") ? text(data, "mode") : QStringLiteral("set");
    if (mode != QLatin1String("set") && mode != QLatin1String("add"))
        return apiError(id, 455, QStringLiteral("Mode unknown"));
    // Any fault fails the whole request: nothing of it is applied.
    const qint64 now = nowNs();
    for (const Json &value : *values) {
        const QString name = text(value, "id");
        if (!inputParameters().count(name))
            return apiError(id, 453, QStringLiteral("Parameter %1 not found").arg(name));
        const auto number = value.find("value");
        // A NaN is not greater than the limit, so the range test alone would let it through;
        // isfinite catches it.
        if (number == value.end() || !number->is_number() || !std::isfinite(number->get<double>())
            || std::abs(number->get<double>()) > MaxParameterValue)
            return apiError(id, 451, QStringLiteral("Value of %1 invalid").arg(name));
        // The weight may be left out, and both 0 and 1 are allowed.
        if (const auto weight = value.find("weight");
            weight != value.end() && (!weight->is_number() || weight->get<double>() < 0 || weight->get<double>() > 1))
            return apiError(id, 452, QStringLiteral("Weight of %1 invalid").arg(name));
        const auto held = m_parameters.find(name);
        // A parameter belongs to the connection that last set it, until ParameterHoldNs have
        // passed without a new "set". Its holder renews the time with each request, and an "add"
        // is not refused on account of another's hold.
        if (mode == QLatin1String("set") && held != m_parameters.end() && held->second.connection != connection
            && now - held->second.setAtNs < ParameterHoldNs)
            return apiError(id, 454, QStringLiteral("Parameter %1 is controlled by another plugin").arg(name));
    }
    if (mode == QLatin1String("set")) {
        // All entries get the same time, so their holds end together. If a parameter is listed
        // twice, the later value stays.
        for (const Json &value : *values)
            m_parameters[text(value, "id")] = {connection, value["value"].get<double>(), now};
    }
    return envelope(id, QStringLiteral("InjectParameterDataResponse"), Json::object());
}

// Stores a value directly, without the checks of updatePostProcessing and without switching
// post-processing on.
void MockVtsEngine::setPostProcessingValue(const QString &configId, const QString &value)
{
    m_postProcessingValues[configKey(configId)] = value;
}

// Checks the whole request before it changes any state, so a refused one leaves both the switch
// and the values as they were.
std::optional<Json> MockVtsEngine::updatePostProcessing(const QString &id, const Json &data)
{
    if (data.contains("postProcessingFadeTime")) {
        const Json &fade = data["postProcessingFadeTime"];
        // Both 0 and 2 are accepted. The time is only checked; the changes below apply at once.
        if (!fade.is_number() || fade.get<double>() < 0 || fade.get<double>() > 2)
            return apiError(id, 1201, QStringLiteral("Fade time invalid"));
    }
    const bool setPreset = flag(data, "setPostProcessingPreset", false);
    const bool setValues = flag(data, "setPostProcessingValues", false);
    if (setPreset && setValues)
        return apiError(id, 1202, QStringLiteral("Cannot load a preset and values at once"));
    std::map<QString, QString> listed;
    if (setValues) {
        const auto values = data.find("postProcessingValues");
        if (values == data.end() || !values->is_array())
            return apiError(id, 1204, QStringLiteral("Value list invalid"));
        for (const Json &entry : *values) {
            const QString configId = text(entry, "configID");
            // The value must be a JSON string even when it is a number: "0.5" is accepted, 0.5
            // gives error 1204.
            if (configId.isEmpty() || !entry.contains("configValue") || !entry["configValue"].is_string())
                return apiError(id, 1204, QStringLiteral("Value list invalid"));
            // Duplicates are found by the normalised key, so Bloom_Strength and bloomstrength in
            // one list collide; emplace then reports false.
            if (!listed.emplace(configKey(configId), text(entry, "configValue")).second)
                return apiError(id, 1205, QStringLiteral("Value list contains duplicates"));
        }
    }
    // A request that leaves the flag out switches post-processing off.
    m_postProcessingOn = flag(data, "postProcessingOn", false);
    // With neither "set" flag no value changes, whatever else the request says.
    if (setPreset || setValues) {
        // Clearing must come before the listed values are written. With a=1 and b=2 stored and b=3
        // listed, only b=3 remains; without the flag a=1 stays as well. For a preset the list is
        // empty, so clearing is all that can happen here.
        if (flag(data, "setAllOtherValuesToDefault", false))
            m_postProcessingValues.clear();
        for (auto &[key, value] : listed)
            m_postProcessingValues[key] = value;
    }
    Json out = Json::object();
    out["postProcessingActive"] = m_postProcessingOn;
    out["presetIsActive"] = false;
    out["activePreset"] = "";
    // Switching off reports 0 but keeps the stored values, so they count again once
    // post-processing is on.
    out["activeEffectCount"] = m_postProcessingOn ? int(m_postProcessingValues.size()) : 0;
    return envelope(id, QStringLiteral("PostProcessingUpdateResponse"), std::move(out));
}

} // namespace quenza::mock
