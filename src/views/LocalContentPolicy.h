#pragma once

#include <QQmlAbstractUrlInterceptor>
#include <QString>

namespace quenza {

// What the QML engine may load: the compiled-in resources (qrc:), inline data (data:),
// the program's own image providers (image:) and Qt's own QML modules from the Qt
// installation. Anything else is refused: the network, and loose files, including a
// module folder dropped beside the executable that would otherwise shadow Qt's.
class LocalContentPolicy final : public QQmlAbstractUrlInterceptor {
public:
    LocalContentPolicy();
    // For tests: Qt's QML module folder.
    explicit LocalContentPolicy(const QString &qtQmlFolder);

    bool allows(const QUrl &url) const;
    QUrl intercept(const QUrl &url, DataType type) override;

private:
    QString m_qtQmlFolder; // clean, with a trailing slash
};

} // namespace quenza
