#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// One item's system tooltip: shown at the pointer, as the desktop places its
// tooltips, while `shown` holds and the text is not empty. One tooltip shows at a
// time; the item that showed it last hides it.
class SystemToolTipAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

public:
    explicit SystemToolTipAttached(QObject *item);
    ~SystemToolTipAttached() override;

    QString text() const { return m_text; }
    void setText(const QString &text);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // The text of the tooltip on screen, empty when none of ours shows.
    static QString shownText();

signals:
    void textChanged();
    void shownChanged();

private:
    void apply();

    QString m_text;
    bool m_shown = false;
};

} // namespace quenza
