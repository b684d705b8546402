/*
 * Checks that RendererChoice tells from the OpenGL renderer name alone whether drawing is done by
 * the CPU, over a table of names from software rasterisers and real graphics hardware.
 */
#include "host/RendererChoice.h"

#include <QTest>

using namespace quenza;

class RendererChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void softwareRasteriserFromItsName_data()
    {
        QTest::addColumn<QString>("glRenderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("Mesa llvmpipe") << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("Mesa softpipe") << "softpipe" << true;
        // The telling word can sit deep inside the name, behind the layer that passes it on, so
        // looking at the start is not enough.
        QTest::newRow("SwiftShader through ANGLE")
            << "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)" << true;
        QTest::newRow("Windows without a GPU, through Mesa") << "D3D12 (Microsoft Basic Render Driver)" << true;
        QTest::newRow("Windows without a graphics driver") << "GDI Generic" << true;
        QTest::newRow("zink over llvmpipe") << "zink (llvmpipe (LLVM 15.0.6, 256 bits))" << true;
        // Has "LLVM" in its name and is real hardware, so that word by itself must not decide.
        QTest::newRow("AMD names its shader compiler")
            << "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49)" << false;
        QTest::newRow("Intel") << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        QTest::newRow("NVIDIA") << "NVIDIA GeForce RTX 3060/PCIe/SSE2" << false;
        // An empty name counts as not software.
        QTest::newRow("no driver") << "" << false;
    }
    void softwareRasteriserFromItsName()
    {
        QFETCH(QString, glRenderer);
        QFETCH(bool, software);
        QCOMPARE(RendererChoice::isSoftwareRasteriser(glRenderer), software);
    }
};

QTEST_MAIN(RendererChoiceTest)
#include "RendererChoiceTest.moc"
