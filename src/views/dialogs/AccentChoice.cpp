/*
 * Offers fixed swatches, the current accent and the saved custom colours, and passes choices to
 * the store. The accent is read from the store on each call, while the customs are a copy that
 * reload() refreshes. A custom pick applies at once but is saved after a delay, through m_pending.
 */
#include "views/dialogs/AccentChoice.h"

#include "deck/DeckStore.h"

#include <QColor>
#include <QVariantMap>

namespace quenza {

AccentChoice::AccentChoice(DeckStore &store, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_store(store), m_saveTimer(scheduler)
{
    connect(&m_store, &DeckStore::changed, this, [this](DeckStore::Fields fields) {
        if (fields.testFlag(DeckStore::Field::Accent))
            emit currentChanged();
    });
    reload();
}

QVariantList AccentChoice::swatches() const
{
    static const std::pair<const char *, const char *> list[] = {
        {"#c4b5ff", "swLavender"}, {"#ff8fd6", "swPink"},  {"#c6ef4e", "swLime"}, {"#f3f04a", "swYellow"},
        {"#8fd0ff", "swSky"},      {"#ff9e7a", "swCoral"}, {"#8ff0c4", "swMint"},
    };
    QVariantList out;
    for (const auto &[color, key] : list)
        out.append(QVariantMap{{QStringLiteral("color"), QString::fromLatin1(color)},
                               {QStringLiteral("nameKey"), QString::fromLatin1(key)}});
    return out;
}

QString AccentChoice::current() const
{
    return m_store.accent();
}

void AccentChoice::reload()
{
    m_customs = m_store.storage().readCustomAccents();
    emit customsChanged();
}

void AccentChoice::choose(const QString &color)
{
    m_store.setAccent(color);
}

void AccentChoice::pickCustom(const QString &color)
{
    const QColor parsed(color);
    if (!parsed.isValid())
        return;
    // Brings every accepted spelling to one form: "Red" becomes "#ff0000".
    const QString text = parsed.name(QColor::HexRgb).toLower();
    m_store.setAccent(text);
    m_pending = text;
    // Reads m_pending when it fires, so it saves the latest pick.
    m_saveTimer.startOneShot(SaveDelayMs, [this] { saveCustom(m_pending); });
}

void AccentChoice::deleteCustom(const QString &color)
{
    m_store.storage().forgetCustomAccent(color);
    reload();
}

void AccentChoice::saveCustom(const QString &color)
{
    m_store.storage().rememberCustomAccent(color);
    // On the timer's call `color` refers to m_pending itself, so clearing must come after the
    // colour is stored.
    m_pending.clear();
    reload();
}

} // namespace quenza
