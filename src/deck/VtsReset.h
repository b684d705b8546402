#pragma once

#include "base/Result.h"
#include "deck/DeckHotkey.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <vector>

namespace quenza {

class VtsClient;

// What Reset all does on one VTube Studio, decided on the deck side and sent through
// the client's requests.
namespace vtsreset {

// The hotkeys whose colours Reset all switches back first, in deck order: the colour
// presets and screen overlays that are on.
QStringList colorHotkeysOn(const std::vector<DeckHotkey> &hotkeys);
// One step after the other: switch off the color and overlay hotkeys that are on
// (120 ms apart), deactivate every expression, reset the color tint, trigger the
// model's reset color presets (or, when it names none, the hotkeys that look like
// one), reset post-processing, unload all items. The listing and triggering steps
// never fail; the first failure of the tint, post-processing or item step ends the
// sequence and is returned. When the client goes away meanwhile the sequence stops
// with "WebSocket not open".
QCoro::Task<Result<void>> resetAll(VtsClient &client, QStringList colorHotkeysOn, QStringList resetColorIds);
// Switches off, all at once, every expression VTube Studio lists. Failures are ignored.
QCoro::Task<void> deactivateAllExpressions(VtsClient &client);
// Triggers, all at once, every hotkey that passes isResetColorHotkey. Failures are ignored.
QCoro::Task<void> resetArtMeshColors(VtsClient &client);

} // namespace vtsreset

} // namespace quenza
