#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// Tells the user, once per UI start, that the settings could not be saved (a folder
// where the data file belongs, a read-only or full disk): the work of the session
// would otherwise be lost without a word. The full window shows it as a banner.
class SaveFailureNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The Host's reason, in the system's words.
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
public:
    using QObject::QObject;

    bool shown() const { return m_shown; }
    const QString &reason() const { return m_reason; }

    Q_INVOKABLE void dismiss();

    // From the data mirror.
    void saveFailed(const QString &reason);
    void saveSucceeded();

signals:
    void changed();

private:
    bool m_shown = false;
    bool m_told = false;
    QString m_reason;
};

} // namespace quenza
