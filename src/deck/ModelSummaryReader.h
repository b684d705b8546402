#pragma once

#include "deck/ModelSummary.h"

#include <QCoro/QCoroTask>

namespace quenza {

class HostServices;

// Asks the Host for the model's settings file and icon and summarises them.
// Never fails: every failure gives the empty summary.
QCoro::Task<ModelSummary> readModelSummary(HostServices &host, QString modelFileName, QString iconFileName,
                                           QString hint = {});

} // namespace quenza
