/*
 * Draws numbers from Qt's global generator and identifiers from QUuid, keeping no state itself.
 */
#include "QtRandom.h"

#include <QRandomGenerator>
#include <QUuid>

namespace quenza {

double QtRandom::uniform()
{
    return QRandomGenerator::global()->generateDouble();
}

QString QtRandom::uuid4()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace quenza
