#pragma once

#include <QAbstractListModel>
#include <QHash>

#include <algorithm>
#include <iterator>
#include <vector>

namespace quenza {

// A list model over plain rows that each carry an `id`. `apply` brings the rows to a
// new list with the fewest model signals: rows that left are removed, rows that
// changed place are moved, new rows inserted and rows whose values differ get
// dataChanged. Views therefore keep their delegates (and their transient state)
// across a deck change instead of rebuilding everything.
// `applyInPlace` keeps places instead of ids: place i takes the new list's row i,
// so a view rebinds the delegates it has to new rows rather than destroying and
// making them, which is what a whole new list (another model) needs.
template <typename Row>
class SyncedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return roleValue(m_rows[size_t(index.row())], role);
    }

    const std::vector<Row> &rows() const { return m_rows; }

    void apply(std::vector<Row> next)
    {
        removeRowsMissingFrom(next);
        for (int i = 0; i < int(next.size()); ++i) {
            const int at = findFrom(next[size_t(i)].id, i);
            if (at < 0) {
                beginInsertRows({}, i, i);
                m_rows.insert(m_rows.begin() + i, std::move(next[size_t(i)]));
                endInsertRows();
                continue;
            }
            if (at != i) {
                beginMoveRows({}, at, at, {}, i);
                Row moved = std::move(m_rows[size_t(at)]);
                m_rows.erase(m_rows.begin() + at);
                m_rows.insert(m_rows.begin() + i, std::move(moved));
                endMoveRows();
            }
            if (!(m_rows[size_t(i)] == next[size_t(i)])) {
                m_rows[size_t(i)] = std::move(next[size_t(i)]);
                emit dataChanged(index(i), index(i));
            }
        }
    }

    void applyInPlace(std::vector<Row> next)
    {
        const int kept = std::min(int(m_rows.size()), int(next.size()));
        for (int i = 0; i < kept; ++i) {
            Row &row = m_rows[size_t(i)];
            if (row == next[size_t(i)])
                continue;
            const bool rebound = row.id != next[size_t(i)].id;
            row = std::move(next[size_t(i)]);
            emit dataChanged(index(i), index(i), rebound ? reboundRoles() : QList<int>());
        }
        if (int(m_rows.size()) > kept) {
            beginRemoveRows({}, kept, int(m_rows.size()) - 1);
            m_rows.resize(size_t(kept));
            endRemoveRows();
        }
        if (int(next.size()) > kept) {
            beginInsertRows({}, kept, int(next.size()) - 1);
            std::move(next.begin() + kept, next.end(), std::back_inserter(m_rows));
            endInsertRows();
        }
    }

protected:
    virtual QVariant roleValue(const Row &row, int role) const = 0;
    // The roles a place that now shows another row reports, in the order in which its
    // delegate hears of them; empty for all. A delegate that must drop the transient
    // state of the row it showed before lists its id role first.
    virtual QList<int> reboundRoles() const { return {}; }

private:
    void removeRowsMissingFrom(const std::vector<Row> &next)
    {
        QHash<QString, int> wanted;
        wanted.reserve(int(next.size()));
        for (const Row &row : next)
            wanted.insert(row.id, 0);
        // From the end, in runs, so that a model of 500 rows cleared at once costs one signal pair.
        int last = int(m_rows.size()) - 1;
        while (last >= 0) {
            if (wanted.contains(m_rows[size_t(last)].id)) {
                --last;
                continue;
            }
            int first = last;
            while (first > 0 && !wanted.contains(m_rows[size_t(first - 1)].id))
                --first;
            beginRemoveRows({}, first, last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            endRemoveRows();
            last = first - 1;
        }
    }

    int findFrom(const QString &id, int from) const
    {
        for (int i = from; i < int(m_rows.size()); ++i)
            if (m_rows[size_t(i)].id == id)
                return i;
        return -1;
    }

    std::vector<Row> m_rows;
};

} // namespace quenza
