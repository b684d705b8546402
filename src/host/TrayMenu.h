#pragma once

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

namespace quenza {

// The tray icon "main-tray" with its three items "show", "expand", "quit". It only
// reports what the user chose; DesktopHost decides what happens.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    static QString trayId() { return QStringLiteral("main-tray"); }
    // The Host's own labels, shown until the UI sends labels in its language.
    static QString defaultShowLabel() { return QStringLiteral("显示主界面"); }
    static QString defaultExpandLabel() { return QStringLiteral("展开完整版"); }
    static QString defaultQuitLabel() { return QStringLiteral("退出"); }

    explicit TrayMenu(const QIcon &icon, QObject *parent = nullptr);
    ~TrayMenu() override;

    // Replaces the whole menu in one step, so the tray never shows a half-built one.
    void setLabels(const QString &show, const QString &expand, const QString &quit);
    // Puts the icon into the notification area (only meaningful where a tray exists).
    void showIcon();

    QSystemTrayIcon *icon() { return &m_icon; }
    QMenu *menu() const { return m_menu.get(); }

signals:
    void showRequested();
    void expandRequested();
    void quitRequested();

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon m_icon;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace quenza
