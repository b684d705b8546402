/*
 * Carries out the UI's requests to the desktop: message boxes, links, the log folder and the start
 * at login. Links and the log folder both leave through m_opener, which a caller can supply
 * through the second constructor. The start at login is not cached here: each question goes to the
 * platform layer, with the program path fixed at construction.
 */
#include "DesktopShell.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"
#include "host/platform/LoginStart.h"

#include <QCoreApplication>
#include <QDir>
#include <QDesktopServices>
#include <QMessageBox>

namespace quenza {

DesktopShell::DesktopShell(QString logFolder, QObject *parent)
    : DesktopShell(&QDesktopServices::openUrl, std::move(logFolder), parent)
{
}

// The program path is read once, here, so the QCoreApplication must already exist.
DesktopShell::DesktopShell(UrlOpener opener, QString logFolder, QObject *parent)
    : QObject(parent), m_opener(std::move(opener)), m_logFolder(std::move(logFolder)),
      m_program(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()))
{
}

void DesktopShell::alert(const QString &message)
{
    QMessageBox::information(nullptr, AppIdentity::productName(), message);
}

bool DesktopShell::confirm(const QString &message)
{
    // Blocks until answered. Closing the box or pressing Escape counts as Cancel and gives false;
    // Enter takes the default, Ok.
    return QMessageBox::question(nullptr, AppIdentity::productName(), message, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool DesktopShell::opensExternally(const QUrl &url, bool targetBlank, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, bool defaultPrevented)
{
    if (defaultPrevented || button != Qt::LeftButton || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A plain left click on an ordinary link stays with the UI; the same click with Ctrl held goes
    // on to the scheme check.
    if (!targetBlank && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("tel")};
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

bool DesktopShell::handleLinkClick(const QString &url, bool targetBlank, int button, int modifiers,
                                   bool defaultPrevented)
{
    const QUrl address(url);
    if (!opensExternally(address, targetBlank, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                         defaultPrevented))
        return false;
    // A refusal is only logged: the click still counts as taken, and the result stays true.
    if (!m_opener(address))
        qCDebug(lcViews) << "the default handler did not take the link";
    return true;
}

bool DesktopShell::openLogFolder()
{
    if (m_logFolder.isEmpty()) {
        qCDebug(lcViews) << "there is no log file: no data folder could be written";
        return false;
    }
    // Only ever the folder on this machine, as a file URL.
    if (!m_opener(QUrl::fromLocalFile(m_logFolder))) {
        qCDebug(lcViews) << "the file manager did not open the log folder";
        return false;
    }
    return true;
}

bool DesktopShell::startsAtLogin() const
{
    return platform::startsAtLogin(std::filesystem::path(m_program.toStdU16String()));
}

bool DesktopShell::setStartsAtLogin(bool on)
{
    const std::string error = platform::setStartsAtLogin(std::filesystem::path(m_program.toStdU16String()), on);
    if (!error.empty())
        qCWarning(lcHost) << "could not" << (on ? "add" : "remove") << "the start at login:" << error.c_str();
    // Read back from the system rather than echoing the argument, so after a failed change the
    // caller sees the state that really holds.
    return startsAtLogin();
}

} // namespace quenza
