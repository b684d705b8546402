#pragma once

#include <QValidator>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// What a number field lets the user type: digits, at most one decimal point, and a
// leading minus sign only where the field's range reaches below zero. Full-width
// digits, point and minus (typed with a Chinese or Japanese input method) become their
// ASCII forms. Everything it lets through counts as acceptable, even an empty or
// half-typed text, so the field still commits (and clamps) when it loses its focus.
class NumberTextValidator : public QValidator {
    Q_OBJECT
    QML_ELEMENT
    // The field's minimum: below zero, a minus sign may lead the text.
    Q_PROPERTY(double from READ from WRITE setFrom NOTIFY fromChanged)
public:
    explicit NumberTextValidator(QObject *parent = nullptr) : QValidator(parent) {}

    double from() const { return m_from; }
    void setFrom(double from);

    State validate(QString &input, int &pos) const override;

signals:
    void fromChanged();

private:
    double m_from = 0;
};

} // namespace quenza
