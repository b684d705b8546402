/*
 * Boils a model's settings text down to its folders, each hotkey's folder and key text, and the
 * hotkeys that reset colors. Parsing builds the members listed in readMembers, so a member that
 * this code or modelKeyText starts to read has to be added there as well. fromSettingsText then
 * walks folders and hotkeys independently of each other, and sets found and the icon only when the
 * text has parsed.
 */
#include "ModelSummary.h"

#include "deck/Json.h"
#include "deck/JsonSubset.h"
#include "deck/ModelKeyText.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

QString hexChannel(const Json &color, const char *key)
{
    // Channels are fractions scaled to a byte: 0.5 gives 127.5, rounds to 128 and prints as "80".
    // Clamping and the finite check come before the int conversion, which is undefined for values
    // an int cannot hold.
    const double value = json::numberOr(color, key, 0);
    const double scaled = std::isfinite(value) ? std::clamp(std::round(value * 255), 0.0, 255.0) : 0;
    return QStringLiteral("%1").arg(int(scaled), 2, 16, QLatin1Char('0'));
}

std::optional<QString> folderColor(const Json &folder)
{
    const Json *color = json::member(folder, "Color");
    // Only r decides whether the folder has a color; a missing g or b counts as 0.
    if (!color || !color->is_object() || !json::member(*color, "r"))
        return std::nullopt;
    return QStringLiteral("#") + hexChannel(*color, "r") + hexChannel(*color, "g") + hexChannel(*color, "b");
}

QString memberText(const Json &object, const char *key)
{
    const Json *v = json::member(object, key);
    return v ? json::asText(*v) : QString();
}

bool isResetPreset(const Json &hotkey)
{
    const Json *preset = json::member(hotkey, "ColorScreenMultiplyPreset");
    const Json *values = preset ? json::member(*preset, "ArtMeshMultiplyAndScreenColors") : nullptr;
    // Without a list of values the preset has nothing to tint with and counts as a reset; an empty
    // list does too, since all_of is true for it.
    if (!values || !values->is_array())
        return true;
    return std::all_of(values->begin(), values->end(), [](const Json &element) {
        const Json *value = json::member(element, "Value");
        // Elements without a text value count as neutral, so a single tinting value is what rules
        // a preset out.
        return !value || !value->is_string()
            || ModelSummary::isNeutralColorValue(json::text(value->get_ref<const std::string &>()));
    });
}

// The members read below and by modelKeyText; a settings file is mostly other things
// (positions, overlays, physics), which are not built.
const json::Subset &readMembers()
{
    static const json::Subset subset{{
        {"FolderInfo", {{{"HotkeyFolders", {}}}}},
        {"Hotkeys",
         {{{"HotkeyID", {}},
           {"Folder", {}},
           {"Action", {}},
           {"ColorScreenMultiplyPreset", {}},
           {"Triggers", {}},
           {"KeyCodes", {}},
           {"KeyCombination", {}},
           {"KeyCombinations", {}},
           {"Keys", {}},
           {"Keybinding", {}},
           {"keyCombination", {}},
           {"keyCodes", {}}}}},
    }};
    return subset;
}

} // namespace

bool ModelSummary::isNeutralColorValue(const QString &value)
{
    if (value.isEmpty())
        return true;
    const qsizetype bar = value.indexOf(QLatin1Char('|'));
    // The part before the first bar is the multiply color, the part up to the second the screen
    // color, and the rest is ignored. "FFFFFFFF|000000FF|1" has bars at 8 and 17, giving
    // "FFFFFFFF" and "000000FF". Without a bar the whole text is the multiply color.
    const QString multiply = bar < 0 ? value : value.left(bar);
    const qsizetype screenEnd = bar < 0 ? -1 : value.indexOf(QLatin1Char('|'), bar + 1);
    const QString screen = bar < 0 ? QString() : value.mid(bar + 1, screenEnd < 0 ? -1 : screenEnd - bar - 1);
    // Multiplying by white and screening with black both leave a color unchanged. Only the first
    // six digits are compared, so whatever follows them does not matter.
    const bool multiplyNeutral = multiply.isEmpty()
        || multiply.startsWith(QLatin1String("FFFFFF"), Qt::CaseInsensitive);
    const bool screenNeutral = screen.isEmpty() || screen.startsWith(QLatin1String("000000"));
    return multiplyNeutral && screenNeutral;
}

ModelSummary ModelSummary::fromSettingsText(const QString &settingsJson, const QString &iconDataUrl)
{
    ModelSummary summary;
    const std::optional<Json> parsed = json::parseSubset(settingsJson, readMembers());
    if (!parsed)
        return summary;
    const Json &root = *parsed;

    const Json *folderInfo = json::member(root, "FolderInfo");
    const Json *folders = folderInfo ? json::member(*folderInfo, "HotkeyFolders") : nullptr;
    if (folders && folders->is_array()) {
        QSet<QString> taken;
        for (const Json &folder : *folders) {
            const QString name = memberText(folder, "Name").trimmed();
            // The first folder of a name wins, along with its color. Names are compared trimmed,
            // and hotkeys' folder names are trimmed below, so the two match.
            if (name.isEmpty() || taken.contains(name))
                continue;
            taken.insert(name);
            summary.folders.push_back({name, folderColor(folder)});
        }
    }

    const Json *hotkeys = json::member(root, "Hotkeys");
    if (hotkeys && hotkeys->is_array()) {
        for (const Json &hotkey : *hotkeys) {
            const QString id = memberText(hotkey, "HotkeyID");
            if (id.isEmpty())
                continue;
            const QString folder = memberText(hotkey, "Folder").trimmed();
            // Hotkeys without a folder or key text get no entry in the hash, not an empty one.
            if (!folder.isEmpty())
                summary.catById.insert(id, folder);
            const QString key = modelKeyText(hotkey);
            if (!key.isEmpty())
                summary.keyById.insert(id, key);
            const Json *action = json::member(hotkey, "Action");
            if (action && action->is_string() && action->get_ref<const std::string &>() == "ArtMeshColorPreset"
                && isResetPreset(hotkey))
                summary.resetColorIds.append(id);
        }
    }

    summary.found = true;
    summary.iconDataUrl = iconDataUrl;
    return summary;
}

} // namespace quenza
