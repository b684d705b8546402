/*
 * Picks one of three fixed locales and sets up a collator for it once.
 */
#include "views/dialogs/LocaleOrder.h"

#include "views/text/Languages.h"

namespace quenza {

namespace {

QLocale localeOf(const QString &language)
{
    if (language == Languages::chinese())
        return QLocale(QLocale::Chinese, QLocale::Taiwan);
    if (language == Languages::japanese())
        return QLocale(QLocale::Japanese, QLocale::Japan);
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

} // namespace

LocaleOrder::LocaleOrder(const QString &language) : m_collator(localeOf(language))
{
    // Runs of digits compare by value, so "Pose 2" sorts before "Pose 10".
    m_collator.setNumericMode(true);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

} // namespace quenza
