/*
 * Resolves text keys against the tables handed over at construction, trying the current language
 * first and English second. use() is the one place that changes the language, and it raises the
 * revision along with it so that QML bindings taking the revision look their texts up again.
 */
#include "views/text/Translator.h"

#include "views/QmlInstance.h"
#include "views/text/Languages.h"

namespace quenza {

Translator::Translator(TextTables tables, QObject *parent)
    : QObject(parent), m_tables(std::move(tables)), m_language(Languages::english())
{
}

void Translator::setQmlInstance(Translator *instance)
{
    QmlInstance<Translator>::set(instance);
}

Translator *Translator::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<Translator>::forQml();
}

void Translator::use(const QString &language)
{
    if (language == m_language)
        return;
    m_language = language;
    // Language and revision both change before the signal, so a binding that runs on it already
    // reads the new texts.
    ++m_revision;
    emit languageChanged();
}

QString Translator::t(const QString &key) const
{
    // A language without tables (say, from an imported file) reads as English
    // in both layers; otherwise its terminology keys would show as bare keys.
    auto current = m_tables.languages.constFind(m_language);
    if (current == m_tables.languages.cend())
        current = m_tables.languages.constFind(Languages::english());
    if (current != m_tables.languages.cend()) {
        if (const auto it = current->terms.constFind(key); it != current->terms.cend())
            return *it;
        if (const auto it = current->main.constFind(key); it != current->main.cend())
            return *it;
    }
    // Only the English main table is tried here. A term missing from the Japanese tables therefore
    // shows its key even when the English terms have it, unless the English main table has it too.
    const auto english = m_tables.languages.constFind(Languages::english());
    if (english != m_tables.languages.cend()) {
        if (const auto it = english->main.constFind(key); it != english->main.cend())
            return *it;
    }
    return key;
}

QString Translator::t(const QString &key, int) const
{
    return t(key);
}

QString Translator::compactHint() const
{
    if (m_language == Languages::english())
        return QStringLiteral("Double-click to return to full view");
    if (m_language == Languages::japanese())
        return QStringLiteral("ダブルクリックで完全表示に戻る");
    return QStringLiteral("雙擊返回完整介面");
}

bool Translator::condensedResetDoneSub() const
{
    return m_language == Languages::japanese();
}

} // namespace quenza
