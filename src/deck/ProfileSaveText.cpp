/*
 * Assembles the configuration text for a profile save from pieces kept since the last layout.
 * layOut cuts the text at the model's entry into what comes before, what comes after and a list of
 * the entry's members; text joins them again around the profile's current values. fits has to be
 * true before text is called, because text does not check it. Hotkey settings pass through a cache
 * by id, which clear empties together with the layout.
 */
#include "ProfileSaveText.h"

#include <algorithm>

namespace quenza {

namespace {

// A member name as the compact writer puts it before the value.
std::string memberHead(const std::string &name)
{
    return json::compact(Json(name)) + ':';
}

bool isWritten(const std::string &name)
{
    return std::find(ModelProfile::WrittenMembers.begin(), ModelProfile::WrittenMembers.end(), name)
        != ModelProfile::WrittenMembers.end();
}

} // namespace

void ProfileSaveText::layOut(const Json &config, const QString &modelId, const ModelProfile &laidOut)
{
    clear();
    const std::string modelKey = json::utf8(modelId);
    // Output goes to m_before until the model's entry is met and to m_after from then on; the
    // entry's own value goes to neither.
    std::string *out = &m_before;
    const Json *entry = nullptr;
    // The compact writer's form: {"name":value,...} with no white space.
    *out += '{';
    bool first = true;
    for (auto it = config.begin(); it != config.end(); ++it) {
        if (!first)
            *out += ',';
        first = false;
        *out += memberHead(it.key());
        if (it.key() != "modelProfiles" || !it.value().is_object()) {
            *out += json::compact(it.value());
            continue;
        }
        *out += '{';
        bool firstProfile = true;
        for (auto p = it.value().begin(); p != it.value().end(); ++p) {
            if (!firstProfile)
                *out += ',';
            firstProfile = false;
            *out += memberHead(p.key());
            // Only the first object under the model's id is cut out. Its name is already in
            // m_before, so text continues directly with the entry's opening brace.
            if (p.key() == modelKey && p.value().is_object() && !entry) {
                entry = &p.value();
                out = &m_after;
            } else {
                *out += json::compact(p.value());
            }
        }
        *out += '}';
    }
    *out += '}';
    // Without an entry there is no place to put the profile. Clearing unsets m_modelId, so fits is
    // false for every id until a later layout succeeds.
    if (!entry) {
        clear();
        return;
    }
    for (auto it = entry->begin(); it != entry->end(); ++it) {
        EntryMember member{it.key(), memberHead(it.key()), std::nullopt};
        // Only members the profile does not write keep their text; the others stay empty here and
        // are serialised from the profile on each save.
        if (!isWritten(it.key()))
            member.stored = json::compact(it.value());
        m_entry.push_back(std::move(member));
    }
    m_modelId = modelId;
    m_hasActionOrder = laidOut.actionOrder.has_value();
    m_hasHotkeyOrder = laidOut.hotkeyOrder.has_value();
}

bool ProfileSaveText::fits(const QString &modelId, const ModelProfile &profile) const
{
    // These two orders are the only written members that can be left out, so setting or unsetting
    // one changes the entry's member list and needs a new layout.
    return m_modelId == modelId && m_hasActionOrder == profile.actionOrder.has_value()
        && m_hasHotkeyOrder == profile.hotkeyOrder.has_value();
}

void ProfileSaveText::clear()
{
    m_modelId.reset();
    m_before.clear();
    m_after.clear();
    m_entry.clear();
    m_metaTexts.clear();
}

std::string ProfileSaveText::text(const ModelProfile &profile)
{
    std::string out;
    // Just a starting capacity; the string still grows if the profile needs more.
    out.reserve(m_before.size() + m_after.size() + m_before.size() / 2 + 4096);
    out += m_before;
    out += '{';
    bool first = true;
    for (const EntryMember &member : m_entry) {
        if (!first)
            out += ',';
        first = false;
        out += member.head;
        if (member.stored)
            out += *member.stored;
        else if (member.name == "hotkey_meta")
            appendHotkeyMeta(out, profile);
        else
            out += json::compact(profile.writtenMember(member.name).value_or(Json()));
    }
    out += '}';
    out += m_after;
    return out;
}

void ProfileSaveText::appendHotkeyMeta(std::string &out, const ModelProfile &profile)
{
    out += '{';
    bool first = true;
    for (const QString &id : profile.hotkeyMetaOrder) {
        const auto meta = profile.hotkeyMeta.constFind(id);
        if (meta == profile.hotkeyMeta.constEnd())
            continue;
        auto cached = m_metaTexts.find(id);
        // The cached copy of the settings is compared, so a change needs no notice to this class.
        // Texts of removed ids stay cached until clear but are not written, because the loop
        // follows the profile's own list.
        if (cached == m_metaTexts.end() || !(cached->meta == *meta))
            cached = m_metaTexts.insert(id,
                                        MetaText{*meta, memberHead(json::utf8(id)) + json::compact(meta->toJson())});
        if (!first)
            out += ',';
        first = false;
        out += cached->text;
    }
    out += '}';
}

} // namespace quenza
