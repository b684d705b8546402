#pragma once

#include "MockModel.h"

namespace quenza::mock {

// Three models to switch between. The first, "Aurora", has hotkeys of every kind:
// expressions with and without auto-deactivation, color presets including a reset
// preset, animations, a move, a screen overlay, an item scene and more.
std::vector<MockModel> sampleModels();

// The item files the user can load: "witch_hat", a Live2D item with three hotkeys,
// and "star.png", a picture without any.
std::vector<MockItemFile> sampleItemFiles();

// A stable 32-digit lower-case hexadecimal ID made from a seed text, like VTube Studio's IDs.
QString mockId(const QString &seed);

} // namespace quenza::mock
