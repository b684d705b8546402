#pragma once

#include <QAbstractListModel>
#include <QHash>

#include <vector>

namespace quenza {

// A list model over plain rows that each carry an `id`. `apply` brings the rows to a
// new list with the fewest model signals: rows that left are removed, rows that
// changed place are moved, new rows inserted and rows whose values differ get
// dataChanged. Views therefore keep their delegates (and their transient state)
// across a deck change instead of rebuilding everything.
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

protected:
    virtual QVariant roleValue(const Row &row, int role) const = 0;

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
