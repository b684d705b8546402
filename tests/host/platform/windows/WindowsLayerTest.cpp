// The Qt-free Windows layer, run for real: on Windows, or built with mingw-w64 and run
// under Wine on Linux. Where Wine behaves differently from Windows, the case says so.

#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include <windows.h>
#include <objbase.h>

#include <cstdio>

int main()
{
    using namespace quenza::layercheck;
    // As on the toolkit's GUI thread, where the Host makes these calls.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::printf("Windows layer, %s\n", runningUnderWine() ? "under Wine" : "on Windows");

    runUserDataProtectionCases();
    runFolderAndDriveCases();
    runDesktopCases();
    runDurableFileCases();
    runPeakMemoryCases();
    runRegularFileReadCases();
    runIdentityCases();
    runLoginStartCases();

    CoUninitialize();
    std::printf("%d failed row(s)\n", failedRows());
    return failedRows() == 0 ? 0 : 1;
}
