#pragma once

#include <QBoxLayout>
#include <QWidget>

/// Keeps one widget per key in a layout. A row lasts as long as its key, so it keeps its focus and its caret
/// whatever happens to the others.
template <typename Key, typename Row>
class KeyedRows
{
public:
    /// The layout holds nothing but the rows.
    explicit KeyedRows(QBoxLayout *layout)
        : m_layout(layout)
    {
    }

    /// `make(key)` gives the row of a key that is new. Returns whether any row came, went or moved.
    bool reconcile(const QList<Key> &keys, const auto &make)
    {
        if (keys == m_keys)
            return false;
        QList<Key> spareKeys = std::exchange(m_keys, keys);
        QList<Row *> spareRows = std::exchange(m_rows, {});
        for (const Key &key : keys) {
            const qsizetype kept = spareKeys.indexOf(key);
            m_rows.append(kept < 0 ? make(key) : spareRows.takeAt(kept));
            if (kept >= 0)
                spareKeys.removeAt(kept);
        }
        place();
        for (Row *row : std::as_const(spareRows)) {
            row->hide();
            row->deleteLater();
        }
        return true;
    }

    /// In the order of their keys.
    [[nodiscard]] const QList<Row *> &rows() const { return m_rows; }

private:
    void place()
    {
        while (const QLayoutItem *item = m_layout->takeAt(0))
            delete item;
        for (Row *row : std::as_const(m_rows))
            m_layout->addWidget(row);
    }

    QBoxLayout *m_layout;
    QList<Key> m_keys;
    QList<Row *> m_rows;
};
