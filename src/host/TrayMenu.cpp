/*
 * Owns the tray icon and its menu and turns clicks on either into signals. The constructor fills
 * the menu through setLabels() with the default labels, so one is in place before showIcon() is
 * called. Later calls of setLabels() build a new menu and swap it in.
 */
#include "TrayMenu.h"

#include "host/AppIdentity.h"

namespace quenza {

TrayMenu::TrayMenu(const QIcon &icon, QObject *parent) : QObject(parent), m_icon(icon)
{
    m_icon.setObjectName(trayId());
    m_icon.setToolTip(AppIdentity::productName());
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayMenu::onActivated);
    setLabels(defaultShowLabel(), defaultExpandLabel(), defaultQuitLabel());
}

TrayMenu::~TrayMenu()
{
    // Members are destroyed in reverse order, the menu before the icon, so the icon has to let go
    // of it here.
    m_icon.setContextMenu(nullptr);
}

void TrayMenu::setLabels(const QString &show, const QString &expand, const QString &quit)
{
    auto menu = std::make_unique<QMenu>();
    const auto addItem = [&menu](const QString &id, const QString &label, void (TrayMenu::*signal)(), TrayMenu *self) {
        // No accelerators: an "&" in a label is shown as it is.
        QAction *action = menu->addAction(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setObjectName(id);
        connect(action, &QAction::triggered, self, signal);
    };
    addItem(QStringLiteral("show"), show, &TrayMenu::showRequested, this);
    addItem(QStringLiteral("expand"), expand, &TrayMenu::expandRequested, this);
    addItem(QStringLiteral("quit"), quit, &TrayMenu::quitRequested, this);
    // The icon gets the new menu before the assignment below deletes the old one, whose actions
    // and connections go with it.
    m_icon.setContextMenu(menu.get());
    m_menu = std::move(menu);
}

void TrayMenu::showIcon()
{
    m_icon.show();
}

void TrayMenu::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger: // left button, on release
        emit showRequested();
        break;
    case QSystemTrayIcon::DoubleClick: emit expandRequested(); break;
    default: // the system opens the menu on a right click by itself
        break;
    }
}

} // namespace quenza
