/*
 * Builds the messages for VTube Studio as plain JSON values; nothing here sends, waits or keeps
 * state. A builder picks the message type and fills the data object from its arguments and fixed
 * values, and envelope then adds the API header and the request id that the client uses to match
 * the answer. Text passes through toStdString, so it enters the JSON as UTF-8. The JSON type is
 * the ordered one, so members are written in the order they are assigned.
 */
#include "VtsRequests.h"

namespace quenza::vtsrequest {

using Json = nlohmann::ordered_json;

namespace {

// Name and developer go into both the token request and the authentication. VTube Studio grants a
// token to this pair, so changing either one makes tokens already granted useless.
const char *const PluginName = "Quenza";
const char *const PluginDeveloper = "Tavlin Works";

} // namespace

// Copies the request's data, so the same request can be wrapped again under another id. The id is
// taken as it is: keeping ids distinct among pending requests is up to the caller.
Json envelope(const VtsRequest &request, const QString &requestId)
{
    Json message = Json::object();
    message["apiName"] = "VTubeStudioPublicAPI";
    message["apiVersion"] = "1.0";
    message["requestID"] = requestId.toStdString();
    message["messageType"] = request.messageType.toStdString();
    message["data"] = request.data;
    return message;
}

VtsRequest apiState()
{
    // Only the type is given; data keeps its default, an empty object, so the envelope still
    // carries a data member.
    return {QStringLiteral("APIStateRequest")};
}

VtsRequest authenticationToken()
{
    VtsRequest request{QStringLiteral("AuthenticationTokenRequest")};
    request.data["pluginName"] = PluginName;
    request.data["pluginDeveloper"] = PluginDeveloper;
    request.data["pluginIcon"] = nullptr;
    return request;
}

VtsRequest authentication(const QString &token)
{
    VtsRequest request{QStringLiteral("AuthenticationRequest")};
    request.data["pluginName"] = PluginName;
    request.data["pluginDeveloper"] = PluginDeveloper;
    request.data["authenticationToken"] = token.toStdString();
    return request;
}

VtsRequest currentModel()
{
    return {QStringLiteral("CurrentModelRequest")};
}

VtsRequest eventSubscription(const QString &eventName, bool subscribe)
{
    VtsRequest request{QStringLiteral("EventSubscriptionRequest")};
    request.data["eventName"] = eventName.toStdString();
    request.data["subscribe"] = subscribe;
    // An empty config sets no filter: a model load is reported whichever model it is.
    request.data["config"] = Json::object();
    return request;
}

VtsRequest hotkeysInModel(const QString &modelId)
{
    VtsRequest request{QStringLiteral("HotkeysInCurrentModelRequest")};
    request.data["modelID"] = modelId.toStdString();
    return request;
}

VtsRequest hotkeysInItem(const QString &itemFileName)
{
    // Same message type as hotkeysInModel, with the item's file name in place of the model id, so
    // the client reads both kinds of answer as a hotkey list.
    VtsRequest request{QStringLiteral("HotkeysInCurrentModelRequest")};
    request.data["live2DItemFileName"] = itemFileName.toStdString();
    return request;
}

VtsRequest hotkeyTrigger(const QString &hotkeyId, const QString &itemInstanceId)
{
    VtsRequest request{QStringLiteral("HotkeyTriggerRequest")};
    request.data["hotkeyID"] = hotkeyId.toStdString();
    // Without an instance id the member is left out altogether, not sent as empty text.
    if (!itemInstanceId.isEmpty())
        request.data["itemInstanceID"] = itemInstanceId.toStdString();
    return request;
}

VtsRequest itemList()
{
    VtsRequest request{QStringLiteral("ItemListRequest")};
    request.data["includeAvailableSpots"] = false;
    // The one list the client needs: live2DItems gives none for an answer that lists no instances.
    request.data["includeItemInstancesInScene"] = true;
    request.data["includeAvailableItemFiles"] = false;
    return request;
}

VtsRequest expressionState(const QString &expressionFile, bool details)
{
    VtsRequest request{QStringLiteral("ExpressionStateRequest")};
    request.data["details"] = details;
    request.data["expressionFile"] = expressionFile.toStdString();
    return request;
}

VtsRequest expressionActivation(const QString &expressionFile, bool active, double fadeTime)
{
    VtsRequest request{QStringLiteral("ExpressionActivationRequest")};
    request.data["expressionFile"] = expressionFile.toStdString();
    request.data["active"] = active;
    request.data["fadeTime"] = fadeTime;
    return request;
}

VtsRequest colorTintReset()
{
    Json tint = Json::object();
    tint["colorR"] = 255;
    tint["colorG"] = 255;
    tint["colorB"] = 255;
    tint["colorA"] = 255;
    tint["mixWithSceneLightingColor"] = 0;
    Json matcher = Json::object();
    matcher["tintAll"] = true;
    VtsRequest request{QStringLiteral("ColorTintRequest")};
    request.data["colorTint"] = std::move(tint);
    request.data["artMeshMatcher"] = std::move(matcher);
    return request;
}

VtsRequest postProcessingReset()
{
    VtsRequest request{QStringLiteral("PostProcessingUpdateRequest")};
    request.data["postProcessingOn"] = false;
    request.data["setPostProcessingPreset"] = false;
    // With neither "set" flag VTube Studio sets no value at all, so setting the other
    // values to their defaults would do nothing: the empty list is set, and the rest
    // fades back to its defaults.
    request.data["setPostProcessingValues"] = true;
    request.data["presetToSet"] = "";
    // In seconds.
    request.data["postProcessingFadeTime"] = 0.3;
    request.data["setAllOtherValuesToDefault"] = true;
    request.data["postProcessingValues"] = Json::array();
    return request;
}

VtsRequest unloadAllItems()
{
    VtsRequest request{QStringLiteral("ItemUnloadRequest")};
    request.data["unloadAllInScene"] = true;
    request.data["unloadAllLoadedByThisPlugin"] = false;
    // Needed besides unloadAllInScene: without it, items the user or another plugin loaded would
    // stay.
    request.data["allowUnloadingItemsLoadedByUserOrOtherPlugins"] = true;
    request.data["instanceIDs"] = Json::array();
    request.data["fileNames"] = Json::array();
    return request;
}

// Keeps the order of the values and passes duplicates and any range through unchecked; no values
// give an empty array, not a missing member.
VtsRequest injectParameters(const std::vector<ParameterValue> &values, bool faceFound)
{
    Json list = Json::array();
    for (const ParameterValue &value : values) {
        Json entry = Json::object();
        entry["id"] = value.id.toStdString();
        entry["value"] = value.value;
        list.push_back(std::move(entry));
    }
    VtsRequest request{QStringLiteral("InjectParameterDataRequest")};
    request.data["faceFound"] = faceFound;
    // Replaces the parameter's value; the API's other mode, "add", would add to it.
    request.data["mode"] = "set";
    request.data["parameterValues"] = std::move(list);
    return request;
}

} // namespace quenza::vtsrequest
