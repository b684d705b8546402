#pragma once

#include "FakeDesktopWindow.h"
#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "FakeVtsTransport.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "views/DeckView.h"
#include "views/SaveFailureNotice.h"
#include "views/window/CompactWindowSwitch.h"
#include "views/window/FloatingButtonControl.h"
#include "views/window/LayoutSwitch.h"

#include <QObject>
#include <QRect>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <utility>

// What the QML tests reach as `layoutFixture`: a layout switch on the manual clock that
// changes a fake window through the real compact window switch, the floating button on
// the same window and clock, an empty deck for the compact layout to show, and a
// save-failure notice the tests make fail.
class LayoutSwitchFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(quenza::LayoutSwitch *layout READ layout NOTIFY layoutChanged)
    Q_PROPERTY(quenza::FloatingButtonControl *floatingButton READ floatingButton CONSTANT)
    Q_PROPERTY(quenza::DeckView *deck READ deck CONSTANT)
    Q_PROPERTY(quenza::SaveFailureNotice *saveNotice READ saveNotice NOTIFY saveNoticeChanged)
    Q_PROPERTY(QStringList windowChanges MEMBER m_windowChanges NOTIFY windowChangesChanged)
    // The fake window's place and size (scale 1), and whether it is maximised.
    Q_PROPERTY(QRect windowGeometry READ windowGeometry NOTIFY windowChangesChanged)
    Q_PROPERTY(bool windowMaximized READ windowMaximized NOTIFY windowChangesChanged)
    // The window's areas that take the pointer, as last set (empty: the whole window).
    Q_PROPERTY(QVariantList inputAreas READ inputAreas)
public:
    LayoutSwitchFixture()
    {
        connect(&m_floatingButton, &quenza::FloatingButtonControl::expandRequested, this,
                [this] { setCompactOpen(false); });
    }

    quenza::LayoutSwitch *layout() const { return m_layout.get(); }
    quenza::FloatingButtonControl *floatingButton() { return &m_floatingButton; }
    quenza::DeckView *deck() { return &m_deckView; }
    quenza::SaveFailureNotice *saveNotice() const { return m_saveNotice.get(); }
    QRect windowGeometry() const { return {m_window.position, m_window.size}; }
    bool windowMaximized() const { return m_window.maximized; }
    QVariantList inputAreas() const
    {
        QVariantList areas;
        for (const QRect &area : m_window.inputAreas)
            areas.append(area);
        return areas;
    }

    // A fresh switch showing the full layout in a full window at `geometry`.
    Q_INVOKABLE void reset(bool reducedMotion = false, QRect geometry = QRect(160, 90, 1440, 880),
                           bool maximized = false)
    {
        m_window.position = geometry.topLeft();
        m_window.size = geometry.size();
        m_window.maximized = maximized;
        m_window.moves.clear();
        m_floatingButton.reset();
        // A fresh notice that has told nothing yet; the old one goes after the views moved on.
        std::unique_ptr<quenza::SaveFailureNotice> oldNotice = std::exchange(
            m_saveNotice, std::make_unique<quenza::SaveFailureNotice>());
        emit saveNoticeChanged();
        // The old switch goes only after the views have moved to the new one.
        std::unique_ptr<quenza::LayoutSwitch> old = std::move(m_layout);
        m_layout = std::make_unique<quenza::LayoutSwitch>(m_scheduler, reducedMotion, [this](bool compact) {
            m_floatingButton.reset();
            if (compact) {
                m_windowSwitch.enterCompact();
                m_floatingButton.setInputMasked(true);
            } else {
                m_floatingButton.setInputMasked(false);
                m_windowSwitch.leaveCompact();
            }
            m_windowChanges.append(compact ? QStringLiteral("compact") : QStringLiteral("full"));
            emit windowChangesChanged();
        });
        m_windowChanges.clear();
        emit windowChangesChanged();
        emit layoutChanged();
        old.reset();
    }
    Q_INVOKABLE void setCompactOpen(bool open) { m_layout->request(open); }
    Q_INVOKABLE void advance(int ms) { m_scheduler.advance(ms); }
    Q_INVOKABLE void setInputMasked(bool masked) { m_floatingButton.setInputMasked(masked); }
    // A save failed, as the data mirror reports it.
    Q_INVOKABLE void failSave(const QString &reason) { m_saveNotice->saveFailed(reason); }

signals:
    void layoutChanged();
    void windowChangesChanged();
    void saveNoticeChanged();

private:
    quenza::testing::ManualScheduler m_scheduler;
    FakeDesktopWindow m_window{m_scheduler};
    quenza::CompactWindowSwitch m_windowSwitch{m_window};
    quenza::FloatingButtonControl m_floatingButton{m_scheduler, m_window};
    quenza::KeyValueStore m_keyValues;
    quenza::testing::FakeHostServices m_host;
    quenza::testing::SeededRandom m_random;
    quenza::DeckStore m_deckStore{m_keyValues, m_host, m_scheduler, m_random};
    // The deck view also reaches the scan: a scan runner over connections that go nowhere.
    quenza::testing::FakeVtsTransport m_transport{m_scheduler};
    bool m_connected = (m_deckStore.createConnections(m_transport), true);
    quenza::IdleMotion m_motion{*m_deckStore.instanceRegistry(), m_scheduler, m_random};
    quenza::DeckScanAccess m_scanAccess{m_deckStore};
    quenza::ScanRunner m_scan{m_scanAccess, *m_deckStore.instanceRegistry(), m_motion, m_scheduler, m_random};
    quenza::DeckView m_deckView{m_deckStore, m_scheduler, m_scan};
    QStringList m_windowChanges;
    std::unique_ptr<quenza::LayoutSwitch> m_layout;
    std::unique_ptr<quenza::SaveFailureNotice> m_saveNotice = std::make_unique<quenza::SaveFailureNotice>();
};
