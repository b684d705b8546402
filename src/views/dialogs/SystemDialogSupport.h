#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quenza {

// Whether the system's color dialog (QtQuick.Dialogs) can be opened, and the log for
// views that could not be made. Where the desktop has no color dialog of its own, Qt
// draws one in QML from modules of its own; when one of those is missing, opening the
// dialog would end the process, so the QML it needs is tried first, once.
class SystemDialogSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit SystemDialogSupport(QObject *parent = nullptr) : QObject(parent) {}

    // The QML that Qt's own color dialog imports.
    static const QString &probeSource();

    // True when the dialogs can be opened; false (logged once) when the QML they need
    // does not load.
    Q_INVOKABLE bool available();
    // A view or dialog that could not be made: logged; the caller goes on without it.
    Q_INVOKABLE void reportFailure(const QString &what, const QString &error) const;

private:
    std::optional<bool> m_available;
};

} // namespace quenza
