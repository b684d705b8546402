#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
class HostServices;
class ScanRunner;

// What the full window's frame shows and does outside the deck columns: the model
// name and statistics of the top bar, the states of the Scan and Loop tools, and the
// frame's buttons. Values are read from DeckStore; nothing is kept here.
class WindowFrameView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(QString modelName READ modelName NOTIFY statusChanged)
    Q_PROPERTY(int connectedCount READ connectedCount NOTIFY statusChanged)
    Q_PROPERTY(int instanceCount READ instanceCount NOTIFY statusChanged)
    Q_PROPERTY(int activeHotkeys READ activeHotkeys NOTIFY statusChanged)
    Q_PROPERTY(int activeCombos READ activeCombos NOTIFY statusChanged)
    Q_PROPERTY(int comboCount READ comboCount NOTIFY statusChanged)
    Q_PROPERTY(bool pinnedTop READ pinnedTop NOTIFY statusChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY statusChanged)
    Q_PROPERTY(bool loopRunning READ loopRunning NOTIFY statusChanged)
public:
    WindowFrameView(DeckStore &store, HostServices &host, ScanRunner &scan, QObject *parent = nullptr);

    // The name of the first connection, in list order, that reports a model.
    QString modelName() const;
    int connectedCount() const;
    int instanceCount() const;
    int activeHotkeys() const;
    int activeCombos() const;
    int comboCount() const;
    bool pinnedTop() const;
    bool scanning() const;
    bool loopRunning() const;

    // Minimise and Close of the title bar hide the window to the tray.
    Q_INVOKABLE void hideToTray();
    Q_INVOKABLE void toggleScan();
    Q_INVOKABLE void toggleLoop();
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void togglePinnedTop();
    // The Compact button (true) and the floating button's double-click (false).
    Q_INVOKABLE void setCompactOpen(bool open);

signals:
    void statusChanged();

private:
    DeckStore &m_store;
    HostServices &m_host;
    ScanRunner &m_scan;
};

} // namespace quenza
