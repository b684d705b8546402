#pragma once

#include "deck/ModelProfile.h"

#include <QHash>

#include <optional>
#include <string>
#include <vector>

namespace quenza {

// Writes the configuration's compact text for repeated saves of one model's profile
// without rebuilding the record: the text around the profile is kept from the last
// layout, and each hotkey's settings are serialised again only when they changed.
// The result is byte for byte the compact text of the configuration with the profile
// laid over the stored entry (ModelProfile::writeOnto).
class ProfileSaveText {
public:
    // Takes the text around the model's entry and the entry's member layout from a
    // configuration whose entry for the model was just written by writeOnto.
    void layOut(const Json &config, const QString &modelId, const ModelProfile &laidOut);
    // True while a save of this profile keeps the laid-out entry's members and order.
    bool fits(const QString &modelId, const ModelProfile &profile) const;
    void clear();

    std::string text(const ModelProfile &profile);

private:
    struct EntryMember {
        std::string name;
        std::string head;                  // "name":
        std::optional<std::string> stored; // text of a member this version does not write
    };
    struct MetaText {
        HotkeyMeta meta;
        std::string text; // "id":{...}
    };

    void appendHotkeyMeta(std::string &out, const ModelProfile &profile);

    std::optional<QString> m_modelId;
    bool m_hasActionOrder = false;
    bool m_hasHotkeyOrder = false;
    std::string m_before;
    std::string m_after;
    std::vector<EntryMember> m_entry;
    QHash<QString, MetaText> m_metaTexts;
};

} // namespace quenza
