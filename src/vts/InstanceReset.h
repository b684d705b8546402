#pragma once

#include "base/Result.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace quenza {

class VtsClient;

// What "Reset all toggles" does on one connected VTube Studio, one step after the
// other: switch off the colour and overlay hotkeys that are on (120 ms apart),
// deactivate every expression, reset the colour tint, trigger the model's reset
// colour presets (or, when it names none, the hotkeys that look like one), reset
// post-processing, unload all items. The steps that list or trigger hotkeys never
// fail; the first failure of the tint, post-processing or item step ends the
// sequence and is returned.
QCoro::Task<Result<void>> resetInstanceEffects(VtsClient &client, QStringList colourHotkeysOn,
                                               QStringList resetColorIds);

} // namespace quenza
