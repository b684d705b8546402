#pragma once

#include "views/text/TextTables.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quenza {

// Looks every UI text up by key in the current language. QML reaches the one
// instance C++ made (see setQmlInstance); a binding written as
// Translator.t("key", Translator.revision) is re-evaluated on every language change.
class Translator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ cur NOTIFY languageChanged)
    Q_PROPERTY(int revision READ revision NOTIFY languageChanged)
    Q_PROPERTY(QString compactHint READ compactHint NOTIFY languageChanged)
    Q_PROPERTY(bool condensedResetDoneSub READ condensedResetDoneSub NOTIFY languageChanged)

public:
    // Starts in English until the deck applies the stored language.
    explicit Translator(TextTables tables, QObject *parent = nullptr);

    // The instance QML gets; must be set before the engine first uses it.
    static void setQmlInstance(Translator *instance);
    static Translator *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Makes the language current; any text is accepted (an unknown language
    // shows the English texts).
    Q_INVOKABLE void use(const QString &language);
    Q_INVOKABLE QString cur() const { return m_language; }
    // Terminology of the current language, then its main table, then the
    // English main table, then the key itself.
    Q_INVOKABLE QString t(const QString &key) const;
    // Same lookup; the revision argument only makes a QML binding depend on it.
    Q_INVOKABLE QString t(const QString &key, int revision) const;

    int revision() const { return m_revision; }
    // The floating button's hint, chosen by language outside the tables.
    QString compactHint() const;
    // Japanese sets the reset subtitle at 10.5 px, -0.02 em, without wrapping.
    bool condensedResetDoneSub() const;

signals:
    // Every bound text and the tray labels follow this.
    void languageChanged();

private:
    TextTables m_tables;
    QString m_language;
    int m_revision = 0;
};

} // namespace quenza
