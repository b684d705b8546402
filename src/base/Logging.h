#pragma once

#include <QLoggingCategory>

// One category per area. Silent failures go here, never a token or other secret.
Q_DECLARE_LOGGING_CATEGORY(lcHost)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcVts)
Q_DECLARE_LOGGING_CATEGORY(lcDeck)
Q_DECLARE_LOGGING_CATEGORY(lcViews)
Q_DECLARE_LOGGING_CATEGORY(lcWin)
Q_DECLARE_LOGGING_CATEGORY(lcControl)
