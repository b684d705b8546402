#include "LiveDeckWindow.h"

#include "deck/DeckStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

namespace quenza::bench {

namespace {

const QString benchModelId = QStringLiteral("bench-model");

// local-storage.json: the mock's port as the one connection, the first `on` hotkeys on.
QByteArray dataFile(quint16 port, int on)
{
    QJsonObject meta;
    for (int i = 1; i <= on; ++i)
        meta.insert(LiveDeckWindow::hotkeyId(i), QJsonObject{{QStringLiteral("enabled"), true}});
    const QJsonObject config{{QStringLiteral("language"), QStringLiteral("English")},
                             {QStringLiteral("instances"),
                              QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("i1")},
                                                     {QStringLiteral("port"), port},
                                                     {QStringLiteral("label"), QStringLiteral("Port: %1").arg(port)},
                                                     {QStringLiteral("authToken"), QJsonValue::Null}}}},
                             {QStringLiteral("modelProfiles"),
                              QJsonObject{{benchModelId, QJsonObject{{QStringLiteral("hotkey_meta"), meta}}}}}};
    const QJsonObject store{{QStringLiteral("vts-multi-controller-config"),
                             QString::fromUtf8(QJsonDocument(config).toJson(QJsonDocument::Compact))}};
    return QJsonDocument(store).toJson(QJsonDocument::Compact);
}

void collectCards(QQuickItem *item, const QString &hotkeyId, QQuickItem *&found)
{
    if (found || !item)
        return;
    // The cell of a card carries the press area; the card itself is its child.
    if (item->objectName() == QLatin1String("pressArea") && item->parentItem()
        && item->parentItem()->property("hotkeyId").toString() == hotkeyId && item->isVisible()) {
        found = item;
        return;
    }
    for (QQuickItem *child : item->childItems())
        collectCards(child, hotkeyId, found);
}

} // namespace

mock::MockModel LiveDeckWindow::benchModel()
{
    mock::MockModel model;
    model.id = benchModelId;
    model.name = QStringLiteral("Bench");
    model.vtsModelName = QStringLiteral("Bench.vtube.json");
    for (int i = 1; i <= Hotkeys; ++i) {
        const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
        model.hotkeys.push_back({hotkeyId(i),
                                 QStringLiteral("Toggle ") + n,
                                 QStringLiteral("ToggleItemScene"),
                                 QStringLiteral("Scene") + n,
                                 {},
                                 {},
                                 {}});
    }
    return model;
}

QString LiveDeckWindow::hotkeyId(int number)
{
    return QStringLiteral("hk") + QString::number(number).rightJustified(2, QLatin1Char('0'));
}

LiveDeckWindow::LiveDeckWindow(quint16 mockPort, int on)
    : m_ui({m_store, m_host, m_scheduler, m_random, m_transport, [this] { return m_fonts.families(); }, m_shell})
{
    m_host.loadResult = Result<QByteArray>::success(dataFile(mockPort, on));
}

LiveDeckWindow::~LiveDeckWindow() = default;

bool LiveDeckWindow::start(double seconds)
{
    if (!m_ui.start())
        return false;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < seconds * 1000) {
        runEventsFor(50);
        if (cardCentre(hotkeyId(Hotkeys)))
            break;
    }
    if (!cardCentre(hotkeyId(Hotkeys)))
        return false;
    // The columns fade in and the model file look-up follows the hotkey list.
    runEventsFor(1500);
    return true;
}

QQuickWindow *LiveDeckWindow::window() const
{
    return m_ui.session() ? m_ui.session()->window() : nullptr;
}

QQuickItem *LiveDeckWindow::card(const QString &hotkeyId) const
{
    QQuickItem *found = nullptr;
    if (QQuickWindow *shown = window())
        collectCards(shown->contentItem(), hotkeyId, found);
    return found;
}

std::optional<QPointF> LiveDeckWindow::cardCentre(const QString &hotkeyId) const
{
    QQuickItem *area = card(hotkeyId);
    if (!area || area->width() <= 0)
        return std::nullopt;
    return area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
}

void runEventsFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(ms - timer.elapsed()));
}

} // namespace quenza::bench
