#pragma once

#include "ManualScheduler.h"
#include "views/window/LayoutSwitch.h"

#include <QObject>
#include <QStringList>

#include <memory>

// What the QML tests reach as `layoutFixture`: a layout switch on the manual clock whose
// window changes are recorded, and the requested layout to set.
class LayoutSwitchFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(quenza::LayoutSwitch *layout READ layout NOTIFY layoutChanged)
    Q_PROPERTY(QStringList windowChanges MEMBER m_windowChanges NOTIFY windowChangesChanged)
public:
    quenza::LayoutSwitch *layout() const { return m_layout.get(); }

    // A fresh switch showing the full layout.
    Q_INVOKABLE void reset(bool reducedMotion = false)
    {
        // The old switch goes only after the views have moved to the new one.
        std::unique_ptr<quenza::LayoutSwitch> old = std::move(m_layout);
        m_layout = std::make_unique<quenza::LayoutSwitch>(m_scheduler, reducedMotion, [this](bool compact) {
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

signals:
    void layoutChanged();
    void windowChangesChanged();

private:
    quenza::testing::ManualScheduler m_scheduler;
    QStringList m_windowChanges;
    std::unique_ptr<quenza::LayoutSwitch> m_layout;
};
