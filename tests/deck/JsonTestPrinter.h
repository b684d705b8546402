#pragma once

#include "deck/Json.h"

#include <QTest>

// Compares two JSON values, member order included, and prints both when they differ.
// (QCOMPARE on the values themselves trips over nlohmann's implicit conversions.)
#define QCOMPARE_JSON(actual, expected)                                                                                \
    QCOMPARE(QString::fromStdString(quenza::Json(actual).dump()), QString::fromStdString(quenza::Json(expected).dump()))
