/*
 * Finds out whether the color dialog's QML modules load by creating a tiny object that imports
 * them all, and logs views that failed to load. The first call of available() does the work; later
 * calls return the kept answer, whether true or false.
 */
#include "views/dialogs/SystemDialogSupport.h"

#include "base/Logging.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace quenza {

const QString &SystemDialogSupport::probeSource()
{
    // One missing module makes the whole component fail. The object itself is a bare QtObject, so
    // a successful probe shows nothing.
    static const QString source = QStringLiteral("import QtQuick\n"
                                                 "import QtQuick.Controls\n"
                                                 "import QtQuick.Layouts\n"
                                                 "import QtQuick.Templates\n"
                                                 "import Qt.labs.folderlistmodel\n"
                                                 "import QtQuick.Dialogs\n"
                                                 "import QtQuick.Dialogs.quickimpl\n"
                                                 "QtObject {}\n");
    return source;
}

bool SystemDialogSupport::available()
{
    // Windows too: Qt has no native color dialog there and draws its own QML one.
    if (!m_available) {
        QQmlEngine *engine = qmlEngine(this);
        if (!engine) {
            m_available = false;
        } else {
            QQmlComponent probe(engine);
            // The URL only names the inline source, for messages and relative paths; nothing is
            // read from it.
            probe.setData(probeSource().toUtf8(), QUrl(QStringLiteral("qrc:/Quenza/dialog-probe.qml")));
            // Created only when the imports resolved; the unique_ptr deletes the object again
            // right after the check.
            const std::unique_ptr<QObject> made(probe.isReady() ? probe.create() : nullptr);
            m_available = made != nullptr;
            if (!made)
                qCWarning(lcViews) << "[dialog] the system color dialog cannot be opened:" << probe.errorString();
        }
    }
    return *m_available;
}

void SystemDialogSupport::reportFailure(const QString &what, const QString &error) const
{
    qCWarning(lcViews) << "[view] could not be made:" << what << error;
}

} // namespace quenza
