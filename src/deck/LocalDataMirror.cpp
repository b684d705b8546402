#include "LocalDataMirror.h"

#include "base/Logging.h"
#include "deck/KeyValueStore.h"
#include "host/HostServices.h"

#include <nlohmann/json.hpp>

#include <QHash>

#include <optional>
#include <vector>

namespace quenza {

namespace {

// Collects the top-level members of a JSON object in document order without building
// the document. A repeated name keeps its first place and takes the later value, as
// a JavaScript parser would; members whose value is not a string are left out.
class TopLevelStrings final : public nlohmann::json::json_sax_t {
public:
    bool topLevelIsObject = false;
    std::vector<std::pair<QString, std::optional<QString>>> members;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t &) override { return scalar(); }
    bool binary(binary_t &) override { return scalar(); }
    bool string(string_t &value) override
    {
        if (m_depth == 1)
            assign(QString::fromStdString(value));
        return true;
    }
    bool start_object(std::size_t) override
    {
        if (m_depth == 0)
            topLevelIsObject = true;
        else if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool key(string_t &name) override
    {
        if (m_depth == 1)
            m_key = QString::fromStdString(name);
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &) override { return false; }

private:
    bool scalar()
    {
        if (m_depth == 1)
            assign(std::nullopt);
        return true;
    }
    void assign(std::optional<QString> value)
    {
        const auto it = m_index.constFind(m_key);
        if (it != m_index.constEnd()) {
            members[*it].second = std::move(value);
            return;
        }
        m_index.insert(m_key, members.size());
        members.emplace_back(m_key, std::move(value));
    }

    int m_depth = 0;
    QString m_key;
    QHash<QString, std::size_t> m_index;
};

void appendJsonString(std::string &out, const QString &text)
{
    out += nlohmann::json(text.toStdString()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

LocalDataMirror::LocalDataMirror(KeyValueStore &store, HostServices &host, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_store(store), m_host(host), m_timer(scheduler)
{
}

void LocalDataMirror::restore()
{
    const Result<QString> loaded = m_host.loadQuenzaLocalData();
    if (!loaded) {
        qCDebug(lcStorage) << "stored data not loaded:" << loaded.error();
    } else {
        TopLevelStrings parsed;
        const std::string text = loaded.value().toStdString();
        const bool parsedOk = nlohmann::json::sax_parse(text, &parsed);
        if (parsedOk && parsed.topLevelIsObject && !parsed.members.empty()) {
            m_store.clear();
            for (auto &[key, value] : parsed.members) {
                if (value)
                    m_store.set(key, *value);
            }
        } else if (!parsedOk) {
            qCDebug(lcStorage) << "stored data is not JSON; keeping the current store";
        }
    }
    install();
    scheduleSave();
}

void LocalDataMirror::install()
{
    if (m_installed)
        return;
    m_installed = true;
    connect(&m_store, &KeyValueStore::changed, this, &LocalDataMirror::scheduleSave);
}

void LocalDataMirror::flush()
{
    m_timer.stop();
    save();
}

QString LocalDataMirror::serialise(const KeyValueStore &store)
{
    std::string out;
    out += '{';
    bool first = true;
    for (const QString &key : store.keys()) {
        if (!first)
            out += ',';
        first = false;
        appendJsonString(out, key);
        out += ':';
        appendJsonString(out, store.value(key));
    }
    out += '}';
    return QString::fromStdString(out);
}

void LocalDataMirror::scheduleSave()
{
    m_timer.startOneShot(SaveDelayMs, [this] { save(); });
}

void LocalDataMirror::save()
{
    const Result<void> saved = m_host.saveQuenzaLocalData(serialise(m_store));
    if (!saved)
        qCDebug(lcStorage) << "saving the data file failed:" << saved.error();
}

} // namespace quenza
