#pragma once

#include <QString>

namespace quenza {

// What the model locator found for a model: its settings file and icon.
struct ModelLookupResult {
    bool found = false;
    QString modelPath;   // full path of the settings file; empty when not found
    QString json;        // the settings file's whole text; empty when not found
    QString iconDataUrl; // "data:<type>;base64,<bytes>" or empty
};

} // namespace quenza
