#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// Tells the user that the stored settings could not be read, or not all of them, and
// where the Host kept the data file before replacing it: otherwise the window simply
// opens on the defaults. Shown for each file kept, until dismissed; the full window
// shows it as a banner.
class DataFileKeptNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // Where the original file is now, in the system's separators.
    Q_PROPERTY(QString path READ path NOTIFY changed)
public:
    using QObject::QObject;

    bool shown() const { return m_shown; }
    const QString &path() const { return m_path; }

    Q_INVOKABLE void dismiss();

    // From the Host.
    void fileKept(const QString &path);

signals:
    void changed();

private:
    bool m_shown = false;
    QString m_path;
};

} // namespace quenza
