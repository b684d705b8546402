#include "SystemToolTipAttached.h"

#include "base/Logging.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QTextDocument>
#include <QToolTip>

namespace quenza {

namespace {

QPointer<SystemToolTipAttached> s_owner;
QString s_shownText;

// The tooltip window is a widget: without a QApplication (some test runners) there is none.
bool canShow()
{
    const bool widgets = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    if (!widgets)
        qCDebug(lcViews) << "no widget application: system tooltips are not shown";
    return widgets;
}

// The tooltip draws text that looks like markup as rich text: such a text goes to it
// escaped, so that it shows as written.
QString asWritten(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

} // namespace

SystemToolTipAttached::SystemToolTipAttached(QObject *item) : QObject(item)
{
}

SystemToolTipAttached::~SystemToolTipAttached()
{
    // Sends apply() down its hiding branch without a shownChanged signal. s_owner can still match
    // here, since a QPointer is cleared only in QObject's own destructor.
    m_shown = false;
    apply();
}

void SystemToolTipAttached::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    apply();
}

void SystemToolTipAttached::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    emit shownChanged();
    apply();
}

QString SystemToolTipAttached::shownText()
{
    return s_owner ? s_shownText : QString();
}

void SystemToolTipAttached::apply()
{
    if (m_shown && !m_text.isEmpty()) {
        s_owner = this;
        s_shownText = m_text;
        if (canShow())
            QToolTip::showText(QCursor::pos(), asWritten(m_text));
    } else if (s_owner == this) {
        s_owner = nullptr;
        s_shownText.clear();
        if (canShow())
            QToolTip::hideText();
    }
}

} // namespace quenza
