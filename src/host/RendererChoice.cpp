#include "RendererChoice.h"

#include "base/Logging.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

namespace quenza {

bool RendererChoice::isSoftwareRasteriser(const QString &glRenderer)
{
    // Mesa's two CPU drivers, Google's, and Windows' own: Direct3D's as Mesa's D3D12 driver
    // names it on a machine without a GPU, and the OpenGL that Windows answers with when
    // no graphics driver brings one (Qt Quick then draws with Direct3D on that same CPU
    // rasteriser). "LLVM" alone is no sign: Mesa's AMD drivers name the LLVM they compile
    // shaders with.
    static const QStringList names{QStringLiteral("llvmpipe"), QStringLiteral("softpipe"),
                                   QStringLiteral("SwiftShader"), QStringLiteral("Microsoft Basic Render Driver"),
                                   QStringLiteral("GDI Generic")};
    for (const QString &name : names) {
        if (glRenderer.contains(name, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString RendererChoice::openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

bool RendererChoice::softwareRendererPreferred()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return false;
    const QString renderer = openGlRenderer();
    const bool software = isSoftwareRasteriser(renderer);
    if (software)
        qCInfo(lcHost) << "the OpenGL driver" << renderer << "draws on the CPU: the software renderer draws instead";
    return software;
}

} // namespace quenza
