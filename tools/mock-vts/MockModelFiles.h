#pragma once

#include "MockModel.h"

#include <QString>

namespace quenza::mock {

// Writes the model's settings file (<folder>/<model name>/<vtsModelName>) the way
// VTube Studio lays it out: hotkey folders with colors, each hotkey's folder and
// key triggers, color preset values. Also writes its icon when it has one.
// Returns the settings file's path, or an empty string when writing failed.
QString writeModelFiles(const MockModel &model, const QString &folder);

// The settings file's JSON text.
QString modelSettingsJson(const MockModel &model);

} // namespace quenza::mock
