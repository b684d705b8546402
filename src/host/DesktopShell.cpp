/*
 * Shows blocking message boxes and decides which link clicks leave the UI. handleLinkClick
 * converts the UI's plain integers to Qt types, asks opensExternally for the decision and calls
 * m_opener when the answer is yes.
 */
#include "DesktopShell.h"

#include "base/Logging.h"
#include "host/AppIdentity.h"

#include <QDesktopServices>
#include <QMessageBox>

namespace quenza {

DesktopShell::DesktopShell(QObject *parent) : DesktopShell(&QDesktopServices::openUrl, parent)
{
}

DesktopShell::DesktopShell(UrlOpener opener, QObject *parent) : QObject(parent), m_opener(std::move(opener))
{
}

void DesktopShell::alert(const QString &message)
{
    QMessageBox::information(nullptr, AppIdentity::productName(), message);
}

bool DesktopShell::confirm(const QString &message)
{
    // Enter confirms, as Ok is the default button; dismissing the box with Escape counts as Cancel
    // and gives false.
    return QMessageBox::question(nullptr, AppIdentity::productName(), message, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok)
        == QMessageBox::Ok;
}

bool DesktopShell::opensExternally(const QUrl &url, bool targetBlank, Qt::MouseButton button,
                                   Qt::KeyboardModifiers modifiers, bool defaultPrevented)
{
    // Alt or Meta wins over the modifiers tested next: Ctrl+Alt+click stays with the UI.
    if (defaultPrevented || button != Qt::LeftButton || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!targetBlank && !(modifiers & (Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                                     QStringLiteral("tel")};
    // A relative address has no scheme and therefore stays with the UI, as does one such as file:.
    return url.isValid() && schemes.contains(url.scheme().toLower());
}

bool DesktopShell::handleLinkClick(const QString &url, bool targetBlank, int button, int modifiers,
                                   bool defaultPrevented)
{
    const QUrl address(url);
    if (!opensExternally(address, targetBlank, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers),
                         defaultPrevented))
        return false;
    // A refusal is only logged. The result is still true, so the UI does not follow the link as
    // well.
    if (!m_opener(address))
        qCDebug(lcViews) << "the default handler did not take the link";
    return true;
}

} // namespace quenza
