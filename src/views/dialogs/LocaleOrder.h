#pragma once

#include <QCollator>
#include <QString>

namespace quenza {

// Sorting names the way the current UI language orders them.
class LocaleOrder {
public:
    // A language identifier ("中文", "English", "日本語"); any other counts as English.
    explicit LocaleOrder(const QString &language);
    bool less(const QString &a, const QString &b) const { return m_collator.compare(a, b) < 0; }

private:
    QCollator m_collator;
};

} // namespace quenza
