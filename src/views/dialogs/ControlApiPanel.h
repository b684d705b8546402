#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class ControlApi;

// The control API dialog's side: the switch, the port, the token (shown masked, copied
// to the clipboard, regenerated), the address to use and the server's state.
class ControlApiPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the deck's dialogs")
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(int port READ port NOTIFY changed)
    Q_PROPERTY(int lowestPort READ lowestPort CONSTANT)
    Q_PROPERTY(int highestPort READ highestPort CONSTANT)
    // The token as dots, its last four characters showing; empty before the first start.
    Q_PROPERTY(QString maskedToken READ maskedToken NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    // "off", "listening" or "portInUse".
    Q_PROPERTY(QString state READ state NOTIFY changed)
    // The system's reason when the port could not be had.
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
public:
    explicit ControlApiPanel(QObject *parent = nullptr);

    // The API the panel shows; none leaves the dialog with nothing to switch.
    void setApi(ControlApi *api);

    bool enabled() const;
    int port() const;
    int lowestPort() const;
    int highestPort() const;
    QString maskedToken() const;
    QString address() const;
    QString state() const;
    QString failure() const;

    Q_INVOKABLE void setEnabled(bool enabled);
    Q_INVOKABLE void setPort(int port);
    Q_INVOKABLE void regenerateToken();
    // Puts the token on the clipboard, the one place it leaves the program in the clear.
    Q_INVOKABLE void copyToken() const;

signals:
    void changed();

private:
    QPointer<ControlApi> m_api;
};

} // namespace quenza
