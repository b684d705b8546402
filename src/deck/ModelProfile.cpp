/*
 * Converts a model's deck between its stored JSON record and typed fields. Reading leaves a field
 * at its default when the member is absent or misshapen. Writing goes the other way, laying the
 * fields over the stored record by asking writtenMember for each WrittenMembers name in turn, so
 * members unknown here survive. The hash of hotkey settings and its list of ids work as a pair:
 * the list gives the order, the hash the values, and both have to be kept in step.
 */
#include "ModelProfile.h"

namespace quenza {

namespace {

template <typename Record>
std::vector<Record> recordList(const Json &profile, const char *key)
{
    std::vector<Record> out;
    if (const Json *list = json::member(profile, key); list && list->is_array()) {
        for (const Json &item : *list) {
            if (item.is_object())
                out.push_back(Record::fromJson(item));
        }
    }
    return out;
}

template <typename Record>
Json recordArray(const std::vector<Record> &records)
{
    Json out = Json::array();
    for (const Record &r : records)
        out.push_back(r.toJson());
    return out;
}

} // namespace

ModelProfile ModelProfile::fromJson(const Json &value)
{
    ModelProfile p;
    p.categories = recordList<HotkeyCategory>(value, "categories");
    if (const Json *meta = json::member(value, "hotkey_meta"); meta && meta->is_object()) {
        for (auto it = meta->begin(); it != meta->end(); ++it) {
            const QString id = json::text(it.key());
            // An id met a second time keeps its first place while the later settings win, so the
            // order list stays free of duplicates, which writtenMember relies on when it appends.
            if (!p.hotkeyMeta.contains(id))
                p.hotkeyMetaOrder.append(id);
            p.hotkeyMeta.insert(id, HotkeyMeta::fromJson(it.value()));
        }
    }
    p.pinned = json::textList(value, "pinned");
    p.combos = recordList<Combo>(value, "combos");
    p.exclusiveGroups = recordList<ExclusiveGroup>(value, "exclusive_groups");
    p.schedules = recordList<Schedule>(value, "schedules");
    if (const Json *loop = json::member(value, "permaLoop"); loop && loop->is_object())
        p.permaLoop = Schedule::fromJson(*loop);
    p.actionOrder = json::optionalTextList(value, "actionOrder");
    p.hotkeyOrder = json::optionalTextList(value, "hotkeyOrder");
    return p;
}

Json ModelProfile::writeOnto(Json stored) const
{
    if (!stored.is_object())
        stored = Json::object();
    for (std::string_view key : WrittenMembers) {
        const std::string name(key);
        // A member without a value is erased, so unsetting actionOrder also removes the order the
        // record had stored.
        if (std::optional<Json> value = writtenMember(key))
            json::put(stored, name.c_str(), std::move(*value));
        else
            stored.erase(name);
    }
    return stored;
}

std::optional<Json> ModelProfile::writtenMember(std::string_view key) const
{
    if (key == "categories")
        return recordArray(categories);
    if (key == "hotkey_meta") {
        Json meta = Json::object();
        // The ids are unique, so members are appended without the ordered map's linear key search.
        auto &members = meta.get_ref<Json::object_t &>();
        members.reserve(size_t(hotkeyMetaOrder.size()));
        // The list drives the output: settings whose id is not in it are not written, and a listed
        // id without settings is skipped.
        for (const QString &id : hotkeyMetaOrder) {
            auto it = hotkeyMeta.constFind(id);
            if (it != hotkeyMeta.constEnd())
                members.emplace_back(json::utf8(id), it->toJson());
        }
        return meta;
    }
    if (key == "pinned")
        return json::textArray(pinned);
    if (key == "combos")
        return recordArray(combos);
    if (key == "exclusive_groups")
        return recordArray(exclusiveGroups);
    if (key == "schedules")
        return recordArray(schedules);
    // An unset loop is written as null instead of being left out, so it does not change which
    // members the record has.
    if (key == "permaLoop")
        return permaLoop ? permaLoop->toJson() : Json(nullptr);
    if (key == "actionOrder" && actionOrder)
        return json::textArray(*actionOrder);
    if (key == "hotkeyOrder" && hotkeyOrder)
        return json::textArray(*hotkeyOrder);
    return std::nullopt;
}

} // namespace quenza
