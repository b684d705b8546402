#pragma once

// The case tables of the Windows layer's test program, one function per area.

namespace quenza::layercheck {

void runUserDataProtectionCases();
void runFolderAndDriveCases();
void runDesktopCases();
void runDurableFileCases();
void runPeakMemoryCases();
void runRegularFileReadCases();
void runIdentityCases();
void runLoginStartCases();

} // namespace quenza::layercheck
