#pragma once

#include "deck/Json.h"

namespace quenza {

// The keyboard trigger of one entry of a model settings file's "Hotkeys" list as
// short text ("Ctrl + N"); empty when it has none.
QString modelKeyText(const Json &hotkeyEntry);

// One key as shown on a card: key codes named, long names shortened; empty for none.
QString keyDisplayName(const Json &key);

} // namespace quenza
