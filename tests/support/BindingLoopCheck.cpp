/*
 * Chains a Qt message handler in front of the installed one to turn binding loop warnings into
 * test failures and a running count.
 */
#include "BindingLoopCheck.h"

#include <QString>
#include <QTest>

namespace quenza::testing {
namespace {

QtMessageHandler g_previous = nullptr;
bool g_installed = false;
int g_loops = 0;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (g_previous)
        g_previous(type, context, message);
    if (type == QtWarningMsg && message.contains(QLatin1String("Binding loop detected"))) {
        ++g_loops;
        QTest::qFail(qPrintable(message), context.file ? context.file : __FILE__, context.line);
    }
}

} // namespace

void failOnBindingLoops()
{
    // Installing twice would make handler its own g_previous, and it would call itself without
    // end.
    if (g_installed)
        return;
    g_installed = true;
    g_previous = qInstallMessageHandler(handler);
}

int bindingLoopCount()
{
    return g_loops;
}

} // namespace quenza::testing
