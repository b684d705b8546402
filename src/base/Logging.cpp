/*
 * Defines the categories that the header only declares, giving each one a single definition to
 * link against.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcHost, "quenza.host")
Q_LOGGING_CATEGORY(lcStorage, "quenza.storage")
Q_LOGGING_CATEGORY(lcVts, "quenza.vts")
Q_LOGGING_CATEGORY(lcDeck, "quenza.deck")
Q_LOGGING_CATEGORY(lcViews, "quenza.views")
Q_LOGGING_CATEGORY(lcWin, "quenza.win")
Q_LOGGING_CATEGORY(lcControl, "quenza.control")
