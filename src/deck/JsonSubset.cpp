/*
 * Parses JSON text into a tree holding only the members that a Subset names. The parser sends its
 * events to SubsetBuilder, where target() decides for each value whether it has a place or is
 * dropped. m_levels mirrors the open objects and arrays, and key() hands the place of the next
 * member value over through m_slot. With a subset naming a, and b within it,
 * {"a":{"b":1,"c":2},"d":3} becomes {"a":{"b":1}}.
 */
#include "JsonSubset.h"

#include <vector>

namespace quenza::json {

namespace {

// Builds the kept part of the document from the parser's events. Values inside a
// left-out member are read and dropped without being built.
class SubsetBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit SubsetBuilder(const Subset &subset) : m_rootSubset(subset) {}

    Json take() { return std::move(m_root); }

    bool null() override { return put(Json()); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t &) override { return put(Json(value)); }
    bool string(string_t &value) override { return put(Json(std::move(value))); }
    bool binary(binary_t &value) override { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t &name) override
    {
        Level &level = m_levels.back();
        // Clearing the slot first means that each early return below leaves the coming value
        // without a place, so it is dropped.
        m_slot = nullptr;
        m_slotSubset = nullptr;
        if (!level.value)
            return true;
        const Subset *wanted = level.subset;
        // An empty member list means keep everything. The same description is then passed down, so
        // all deeper levels are kept whole too.
        if (wanted && !wanted->members.empty()) {
            const auto member = wanted->members.find(name);
            if (member == wanted->members.end())
                return true;
            wanted = &member->second;
        }
        // As the full parse does: a repeated name keeps its first place and its last value.
        m_slot = &(*level.value)[name];
        m_slotSubset = wanted;
        return true;
    }

    // Returning false makes sax_parse stop and report failure, so the partly built tree is never
    // taken.
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override { return false; }

private:
    struct Level {
        Json *value = nullptr; // nullptr: inside a left-out member
        const Subset *subset = nullptr;
    };

    // Where the next value goes and what it keeps; nullptr when it is left out.
    std::pair<Json *, const Subset *> target()
    {
        if (m_levels.empty())
            return {&m_root, &m_rootSubset};
        const Level &level = m_levels.back();
        if (!level.value)
            return {nullptr, nullptr};
        if (level.value->is_array()) {
            // The null element is a placeholder that put() or open() overwrites at once.
            level.value->push_back(Json());
            return {&level.value->back(), level.subset};
        }
        // A slot serves one value only; the exchange empties it until the next key.
        return {std::exchange(m_slot, nullptr), std::exchange(m_slotSubset, nullptr)};
    }

    bool put(Json &&value)
    {
        if (Json *at = target().first)
            *at = std::move(value);
        return true;
    }

    bool open(Json &&empty)
    {
        const auto [at, subset] = target();
        if (at)
            *at = std::move(empty);
        // A level is pushed even for a left-out container, so that close() always removes the
        // matching one. The stored pointers stay valid because a container gains a new child only
        // after the previous child has closed, so growth moves no value that is still open.
        m_levels.push_back({at, subset});
        return true;
    }

    bool close()
    {
        m_levels.pop_back();
        return true;
    }

    // Held by reference: the subset must outlive the builder.
    const Subset &m_rootSubset;
    Json m_root;
    std::vector<Level> m_levels;
    Json *m_slot = nullptr;
    const Subset *m_slotSubset = nullptr;
};

} // namespace

std::optional<Json> parseSubset(std::string_view text, const Subset &subset, int maxDepth)
{
    // Depth is checked on the raw text before anything is built.
    if (!nestsWithin(text, maxDepth))
        return std::nullopt;
    SubsetBuilder builder(subset);
    if (!Json::sax_parse(text.begin(), text.end(), &builder))
        return std::nullopt;
    return builder.take();
}

std::optional<Json> parseSubset(const QString &text, const Subset &subset, int maxDepth)
{
    const QByteArray bytes = text.toUtf8();
    return parseSubset(std::string_view(bytes.constData(), size_t(bytes.size())), subset, maxDepth);
}

} // namespace quenza::json
