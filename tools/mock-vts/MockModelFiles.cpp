/*
 * Turns a MockModel into the files a model folder holds. writeModelFiles() creates the folder,
 * stores the text from modelSettingsJson() and then draws the icon; the JSON is assembled from one
 * hotkeyEntry() per hotkey plus a folder list. The ordered JSON type keeps the members in the
 * order they are added, so the same model gives the same text each time.
 */
#include "MockModelFiles.h"

#include "MockJson.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace quenza::mock {

namespace {

using Json = nlohmann::ordered_json;

using mockjson::std8;

// Only the ID, name, type, file, folder, key triggers and colors come from the model; the other
// members are the same for each hotkey.
Json hotkeyEntry(const MockHotkey &hotkey)
{
    Json colors = Json::array();
    // The art mesh IDs are made from the position in the list: two values give ArtMesh0 and
    // ArtMesh1. A hotkey without colors keeps an empty array.
    for (int i = 0; i < hotkey.colorValues.size(); ++i)
        colors.push_back(Json{{"ID", "ArtMesh" + std::to_string(i)}, {"Value", std8(hotkey.colorValues[i])}});
    // Missing keys become empty strings, so all three trigger members are present even for a
    // hotkey with one key or none.
    const auto trigger = [&](int i) { return i < hotkey.keyTriggers.size() ? std8(hotkey.keyTriggers[i]) : ""; };
    Json entry = Json::object();
    entry["HotkeyID"] = std8(hotkey.id);
    entry["Name"] = std8(hotkey.name);
    entry["Action"] = std8(hotkey.type);
    entry["File"] = std8(hotkey.file);
    entry["Folder"] = std8(hotkey.folder);
    entry["Position"] = Json{{"x", 0.0}, {"y", 0.0}, {"z", 0.0}, {"w", 0.0}};
    entry["ColorOverlay"] = Json{{"On", false}, {"IsWindowCapture", false}, {"SourceName", ""}};
    entry["ColorScreenMultiplyPreset"] = Json{{"ArtMeshMultiplyAndScreenColors", colors}};
    entry["Triggers"] = Json{
        {"Trigger1", trigger(0)}, {"Trigger2", trigger(1)}, {"Trigger3", trigger(2)}, {"ScreenButton", -1}};
    entry["IsGlobal"] = true;
    entry["IsActive"] = true;
    entry["Minimized"] = false;
    entry["StopsOnLastFrame"] = false;
    entry["DeactivateAfterKeyUp"] = false;
    entry["OnlyLoadOneRandomItem"] = false;
    entry["DeactivateAfterSeconds"] = false;
    entry["DeactivateAfterSecondsAmount"] = 10.0;
    entry["FadeSecondsAmount"] = 0.5;
    entry["OnScreenHotkeyColor"] = Json{{"r", 1.0}, {"g", 1.0}, {"b", 1.0}, {"a", 1.0}};
    return entry;
}

// A square picture in the folder colors, lightest at its centre, as model icons
// are: the deck cuts it to its disc.
QImage iconImage(const MockModel &model)
{
    QImage image(128, 128, QImage::Format_ARGB32);
    // The first folder gives the tint, so the order of the folders shows in the icon. A model
    // without folders gets a fixed color.
    const MockFolder tint = model.folders.empty() ? MockFolder{QString(), 0.6, 0.5, 0.9} : model.folders.front();
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Pixels run from 0 to 127, so the exact middle lies between two of them, at 63.5.
            const double dx = x - 63.5, dy = y - 63.5;
            const double distance = std::sqrt(dx * dx + dy * dy);
            // Falls from nearly 1.0 in the middle towards 0.55 at distance 90. Halfway along an
            // edge the distance is about 63.5, which gives roughly 0.68. With tints from 0 to 1
            // the channels stay within 0 to 255.
            const double shade = 0.55 + 0.45 * (1.0 - std::min(distance / 90.0, 1.0));
            image.setPixel(x, y,
                           qRgba(int(255 * tint.r * shade), int(255 * tint.g * shade), int(255 * tint.b * shade), 255));
        }
    }
    return image;
}

} // namespace

QString modelSettingsJson(const MockModel &model)
{
    Json folders = Json::array();
    for (const MockFolder &folder : model.folders) {
        // Counted by comparing folder names: Aurora's "Faces" gets 3. A hotkey with an empty
        // folder name is still listed below but adds to no named folder.
        int count = 0;
        for (const MockHotkey &hotkey : model.hotkeys)
            count += hotkey.folder == folder.name ? 1 : 0;
        folders.push_back(Json{{"Name", std8(folder.name)},
                               {"FileCount", count},
                               {"Color", Json{{"r", folder.r}, {"g", folder.g}, {"b", folder.b}, {"a", 1.0}}}});
    }
    Json hotkeys = Json::array();
    for (const MockHotkey &hotkey : model.hotkeys)
        hotkeys.push_back(hotkeyEntry(hotkey));

    Json file = Json::object();
    file["Version"] = 1;
    file["Name"] = std8(model.name);
    file["ModelID"] = std8(model.id);
    file["FileReferences"] = Json{{"Icon", std8(model.iconName)},
                                  {"Model", std8(model.name + QStringLiteral(".model3.json"))},
                                  {"IdleAnimation", ""},
                                  {"IdleAnimationWhenTrackingLost", ""}};
    file["ModelSaveMetadata"] = Json{{"LastSavedVTubeStudioVersion", "1.28.15"}};
    file["FolderInfo"] = Json{{"HotkeyFolders", folders}, {"ConfigItemFolders", Json::array()}};
    file["SavedModelPosition"] = Json{{"Position", Json{{"x", 0.0}, {"y", -0.2}, {"z", 0.0}}}};
    file["Hotkeys"] = std::move(hotkeys);
    file["ArtMeshDetails"] = Json{{"ArtMeshMultiplyAndScreenColors", Json::array()}};
    return QString::fromStdString(file.dump(4));
}

QString writeModelFiles(const MockModel &model, const QString &folder)
{
    QDir modelDir(QDir(folder).filePath(model.name));
    // Creates the model's own folder and any missing parents; a folder that exists already is no
    // error.
    if (!modelDir.mkpath(QStringLiteral(".")))
        return {};
    const QString settingsPath = modelDir.filePath(model.vtsModelName);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an earlier settings file as it was.
    QSaveFile settings(settingsPath);
    if (!settings.open(QIODevice::WriteOnly) || settings.write(modelSettingsJson(model).toUtf8()) < 0
        || !settings.commit())
        return {};
    // The icon comes after the settings file is in place, so an empty result here can still leave
    // a settings file behind. The format is given explicitly and does not depend on the icon
    // name's ending.
    if (!model.iconName.isEmpty() && !iconImage(model).save(modelDir.filePath(model.iconName), "PNG"))
        return {};
    return settingsPath;
}

} // namespace quenza::mock
