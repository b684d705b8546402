/*
 * Holds an editable copy of the scan settings between load() and start(). load() takes the record
 * from the store and fills in the parameter switches; the setters change m_settings, emit
 * changed() and, where the value shapes the motion, call preview(). The filter rows are built from
 * the store's current hotkeys and categories on each read, while their on or off state comes from
 * m_settings. start() writes record() back to the store and then starts the scan.
 */
#include "views/dialogs/ScanDraft.h"

#include "deck/DeckStore.h"
#include "motion/ScanRunner.h"

#include <cmath>

namespace quenza {

namespace {

// The one mode that set() treats apart: entering or leaving it restarts the preview, while a
// change between the other two does not.
const QString HotkeysOnly = QStringLiteral("hk");

// Ties a field's stored name to its member in ScanSettings, so that values() and set() work from
// the same table. `offered` lists the exact texts set() accepts; anything else is ignored.
struct TextField {
    QString ScanSettings::*member;
    const char *name;
    QStringList offered;
};
const TextField TextFields[] = {
    {&ScanSettings::mode, "mode", {QStringLiteral("full"), QStringLiteral("hk"), QStringLiteral("model")}},
    {&ScanSettings::order, "order", {QStringLiteral("sequential"), QStringLiteral("mixed")}},
    {&ScanSettings::speedMode, "speedMode", {QStringLiteral("fixed"), QStringLiteral("random")}},
};

// The same idea for booleans; `moves` decides whether set() restarts the preview after a change.
struct SwitchField {
    bool ScanSettings::*member;
    const char *name;
    bool moves; // part of the motion the preview shows
};
const SwitchField SwitchFields[] = {
    {&ScanSettings::cycle, "cycle", false},
    {&ScanSettings::autoMotion, "autoMotion", true},
    {&ScanSettings::autoBlink, "autoBlink", true},
};

// The numbers that shape the motion; the hold time, the interval and the rest do not.
bool movesTheModel(const QString &field)
{
    // Matched by exact name. A number missing from this list is still set and stored, but changing
    // it does not restart the preview.
    static const QStringList motionNumbers{QStringLiteral("speed"),      QStringLiteral("ampl"),
                                           QStringLiteral("blinkCount"), QStringLiteral("blinkSpeed"),
                                           QStringLiteral("closeStay"),  QStringLiteral("closeSmile"),
                                           QStringLiteral("staticStay"), QStringLiteral("staticSmile")};
    return motionNumbers.contains(field);
}

// Reads a filter in which a key without an entry counts as on, so only an explicit false switches
// something off. With {"MoveItem": false}, "MoveItem" is off and "MoveModel" is on.
bool isOn(const std::map<QString, bool> &filter, const QString &key)
{
    const auto it = filter.find(key);
    return it == filter.end() || it->second;
}

} // namespace

const QStringList &ScanDraft::parameterNames()
{
    // The order matters beyond display: load() switches on the entries at index 0 to 2 when the
    // record does not mention them, so the three head angles have to stay in front.
    static const QStringList names{
        QStringLiteral("FaceAngleX"),    QStringLiteral("FaceAngleY"),    QStringLiteral("FaceAngleZ"),
        QStringLiteral("EyeLeftX"),      QStringLiteral("EyeLeftY"),      QStringLiteral("EyeRightX"),
        QStringLiteral("EyeRightY"),     QStringLiteral("MouthOpen"),     QStringLiteral("MouthSmile"),
        QStringLiteral("Brows"),         QStringLiteral("BrowLeftY"),     QStringLiteral("BrowRightY"),
        QStringLiteral("FacePositionX"), QStringLiteral("FacePositionY"), QStringLiteral("FacePositionZ")};
    return names;
}

const QStringList &ScanDraft::labelledTypes()
{
    static const QStringList types{QStringLiteral("ToggleExpression"), QStringLiteral("TriggerAnimation"),
                                   QStringLiteral("TriggerHotkey"),    QStringLiteral("ArtMeshColorPreset"),
                                   QStringLiteral("ToggleItemScene"),  QStringLiteral("ScreenColorOverlay"),
                                   QStringLiteral("LoadEffectPreset"), QStringLiteral("RemoveAllExpressions"),
                                   QStringLiteral("ChangeBackground"), QStringLiteral("MoveModel"),
                                   QStringLiteral("ChangeVTSModel"),   QStringLiteral("ReloadMicrophone"),
                                   QStringLiteral("MoveItem"),         QStringLiteral("AnimationEventTrigger")};
    return types;
}

// Both references are kept for the object's lifetime, so the store and the runner must outlive it.
ScanDraft::ScanDraft(DeckStore &store, ScanRunner &scan, QObject *parent)
    : QObject(parent), m_store(store), m_scan(scan)
{
    // The filter rows are the loaded model's: when VTube Studio switches the model while
    // the dialog is open, they follow it (the settings themselves belong to no model).
    connect(&m_store, &DeckStore::changed, this, [this](DeckStore::Fields fields) {
        if (fields.testAnyFlags(DeckStore::Field::Hotkeys | DeckStore::Field::Categories))
            emit changed();
    });
}

// Replaces whatever was edited before with the stored state, then tells the views and the running
// motion about it.
void ScanDraft::load()
{
    // A config that is not an object is replaced by an empty one, since record() later adds keys
    // to this copy. The copy is kept whole so that keys ScanSettings does not write survive a
    // save.
    m_stored = m_store.scanConfig().is_object() ? m_store.scanConfig() : Json::object();
    // Parameters found in the record keep their value in the loop below, as try_emplace only adds
    // missing keys. With nothing stored, FaceAngleZ (index 2) starts on and EyeLeftX (index 3)
    // off.
    m_settings = ScanSettings::fromJson(m_stored);
    // The dialog's own rule for parameters the record does not mention: head angles on.
    for (qsizetype i = 0; i < parameterNames().size(); ++i)
        m_settings.paramOn.try_emplace(parameterNames()[i], i < 3);
    emit changed();
    preview();
}

void ScanDraft::closed()
{
    m_scan.dialogClosed();
}

// Merges the three field tables into one map, so a name may occur in only one of them.
QVariantMap ScanDraft::values() const
{
    QVariantMap out;
    for (const TextField &field : TextFields)
        out.insert(QString::fromLatin1(field.name), m_settings.*field.member);
    for (const SwitchField &field : SwitchFields)
        out.insert(QString::fromLatin1(field.name), m_settings.*field.member);
    for (const ScanSettings::NumberField &field : ScanSettings::numberFields())
        out.insert(QString::fromLatin1(field.name), m_settings.*field.member);
    return out;
}

// at() throws for a name without an entry; load() makes sure that each offered name has one.
QVariantList ScanDraft::parameters() const
{
    QVariantList out;
    for (const QString &name : parameterNames())
        out.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("on"), m_settings.paramOn.at(name)}});
    return out;
}

QStringList ScanDraft::modelTypes() const
{
    QStringList types;
    for (const DeckHotkey &hotkey : m_store.hotkeys())
        if (!types.contains(hotkey.type))
            types.append(hotkey.type);
    return types;
}

// A category that is absent and one that is an empty string both count as none.
bool ScanDraft::someHotkeyUncategorised() const
{
    const std::vector<DeckHotkey> &hotkeys = m_store.hotkeys();
    return std::any_of(hotkeys.begin(), hotkeys.end(), [](const DeckHotkey &h) { return !h.cat || h.cat->isEmpty(); });
}

QVariantList ScanDraft::types() const
{
    QVariantList out;
    // The label key is built from the type, for example "typeMoveModel" for "MoveModel". An
    // unlisted type gets an empty key and leaves the view with its id.
    for (const QString &type : modelTypes())
        out.append(QVariantMap{
            {QStringLiteral("id"), type},
            {QStringLiteral("labelKey"), labelledTypes().contains(type) ? QStringLiteral("type") + type : QString()},
            {QStringLiteral("on"), isOn(m_settings.typeFilter, type)}});
    return out;
}

QVariantList ScanDraft::categories() const
{
    QVariantList out;
    for (const HotkeyCategory &category : m_store.categories())
        out.append(QVariantMap{{QStringLiteral("id"), category.id},
                               {QStringLiteral("name"), category.name},
                               {QStringLiteral("labelKey"), QString()},
                               {QStringLiteral("on"), isOn(m_settings.catFilter, category.id)}});
    // The extra row comes last and carries a label key in place of a name; the category rows do
    // the opposite.
    if (someHotkeyUncategorised())
        out.append(QVariantMap{{QStringLiteral("id"), ScanSettings::Uncategorised},
                               {QStringLiteral("name"), QString()},
                               {QStringLiteral("labelKey"), QStringLiteral("uncategorized")},
                               {QStringLiteral("on"), isOn(m_settings.catFilter, ScanSettings::Uncategorised)}});
    return out;
}

// An unknown field name gives an empty map.
QVariantMap ScanDraft::range(const QString &field)
{
    for (const ScanSettings::NumberField &number : ScanSettings::numberFields())
        if (field == QLatin1String(number.name))
            return {{QStringLiteral("from"), number.minimum},
                    {QStringLiteral("to"), number.maximum},
                    {QStringLiteral("step"), number.step}};
    return {};
}

// Looks the field up in the text, switch and number tables in turn. The first match settles the
// call, and an unknown name falls through all three without effect. Setting the current value
// again emits nothing, so a view that writes back what it just read causes no loop.
void ScanDraft::set(const QString &field, const QVariant &value)
{
    for (const TextField &text : TextFields) {
        if (field != QLatin1String(text.name))
            continue;
        const QString chosen = value.toString();
        QString &member = m_settings.*text.member;
        if (!text.offered.contains(chosen) || chosen == member)
            return;
        // Worked out before the assignment, because `member` refers to the setting itself. From
        // "full" to "model" both sides are false and no preview follows; from "full" to "hk" they
        // differ.
        const bool hotkeysOnlyChanged = (member == HotkeysOnly) != (chosen == HotkeysOnly);
        member = chosen;
        emit changed();
        if (field == QLatin1String("mode") && hotkeysOnlyChanged)
            preview();
        return;
    }
    for (const SwitchField &on : SwitchFields) {
        if (field != QLatin1String(on.name))
            continue;
        // Only a real boolean is taken; a number or a text that could be converted is ignored.
        if (value.typeId() != QMetaType::Bool || value.toBool() == m_settings.*on.member)
            return;
        m_settings.*on.member = value.toBool();
        emit changed();
        if (on.moves)
            preview();
        return;
    }
    for (const ScanSettings::NumberField &number : ScanSettings::numberFields()) {
        if (field != QLatin1String(number.name))
            continue;
        bool ok = false;
        const double given = value.toDouble(&ok);
        // The finite check is needed besides the comparison: NaN differs from every number, so it
        // would otherwise pass as a new value.
        if (!ok || !std::isfinite(given) || given == m_settings.*number.member)
            return;
        m_settings.*number.member = given;
        emit changed();
        if (movesTheModel(field))
            preview();
        return;
    }
}

void ScanDraft::setParameter(const QString &name, bool on)
{
    // Only offered names are accepted, so the map gains no keys from a misspelt one.
    auto it = m_settings.paramOn.find(name);
    if (!parameterNames().contains(name) || (it != m_settings.paramOn.end() && it->second == on))
        return;
    m_settings.paramOn[name] = on;
    emit changed();
    preview();
}

void ScanDraft::setTypeOn(const QString &type, bool on)
{
    // Compared through isOn(), so switching on a type without an entry changes nothing, while
    // switching it off adds an explicit false.
    if (isOn(m_settings.typeFilter, type) == on)
        return;
    m_settings.typeFilter[type] = on;
    emit changed();
}

void ScanDraft::setCategoryOn(const QString &categoryId, bool on)
{
    // Takes the uncategorised id as well as a real category's, since both live in the same map.
    if (isOn(m_settings.catFilter, categoryId) == on)
        return;
    m_settings.catFilter[categoryId] = on;
    emit changed();
}

// Builds the record in layers: the stored keys, then the dialog's values, then both filters, then
// clamping. It changes no member, so calling it has no effect on the draft.
Json ScanDraft::record() const
{
    Json record = m_stored;
    const Json values = m_settings.toJson();
    for (const auto &[key, value] : values.items())
        record[key] = value;
    // Started afresh instead of merged, which drops types the model lacks. If the filter holds A
    // and X as off and the model has A and B, the result is A false, B true and no X.
    Json types = Json::object();
    for (const QString &type : modelTypes())
        types[json::utf8(type)] = isOn(m_settings.typeFilter, type);
    record["typeFilter"] = std::move(types);
    Json categories = Json::object();
    for (const HotkeyCategory &category : m_store.categories())
        categories[json::utf8(category.id)] = isOn(m_settings.catFilter, category.id);
    // Written even when no hotkey is uncategorised at the moment, although categories() shows no
    // row for it then.
    categories[json::utf8(ScanSettings::Uncategorised)] = isOn(m_settings.catFilter, ScanSettings::Uncategorised);
    record["catFilter"] = std::move(categories);
    // Comes after the values are laid over, because set() accepts numbers outside their range.
    record = ScanSettings::clampedForStart(std::move(record));
    // Whole numbers are stored as such ("400", not "400.0"), as the rest of the data file.
    for (const ScanSettings::NumberField &number : ScanSettings::numberFields())
        record[number.name] = json::number(record[number.name].get<double>());
    return record;
}

void ScanDraft::start()
{
    // startScan() is passed no settings, so the new record has to be in the store before it is
    // called.
    m_store.setScanConfig(record());
    m_scan.startScan();
}

// Sends the edited settings straight from m_settings, without going through record(), and stores
// nothing.
void ScanDraft::preview()
{
    m_scan.previewMotion(m_settings.toJson());
}

} // namespace quenza
