#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace quenza {

// What the UI asks of the desktop directly: blocking native message boxes for its
// alerts and confirmations, handing links to the system's default handler, showing the
// log file's folder, and starting the program when the user signs in.
class DesktopShell : public QObject {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // The default opener is the system's (QDesktopServices). logFolder: where the log
    // file is written; empty when there is none. Signing in starts this executable.
    explicit DesktopShell(QString logFolder = {}, QObject *parent = nullptr);
    DesktopShell(UrlOpener opener, QString logFolder = {}, QObject *parent = nullptr);

    Q_INVOKABLE void alert(const QString &message);
    Q_INVOKABLE bool confirm(const QString &message);

    // True when a click on a link leaves the UI for the default handler: a left click
    // without Alt or Meta, not already handled, on a link meant for a new window
    // (targetBlank) or clicked with Ctrl or Shift, to an http, https, mailto or tel address.
    static bool opensExternally(const QUrl &url, bool targetBlank, Qt::MouseButton button,
                                Qt::KeyboardModifiers modifiers, bool defaultPrevented);

    // Applies the rule above; returns true when the address went to the default
    // handler, false when the click is the UI's to handle.
    Q_INVOKABLE bool handleLinkClick(const QString &url, bool targetBlank, int button, int modifiers,
                                     bool defaultPrevented = false);

    // Shows the log file's folder in the system's file manager. False when there is no
    // log file or the folder could not be shown (logged).
    Q_INVOKABLE bool openLogFolder();

    // Whether signing in starts this program, as the system has it now (the Run key on
    // Windows, an XDG autostart entry elsewhere).
    Q_INVOKABLE bool startsAtLogin() const;
    // Adds or removes the system's entry; returns the state the system then has (a
    // failure is logged and leaves it as it was).
    Q_INVOKABLE bool setStartsAtLogin(bool on);

private:
    UrlOpener m_opener;
    QString m_logFolder;
    QString m_program;
};

} // namespace quenza
