#pragma once

#include <QString>

namespace quenza {

// Which of Qt Quick's renderers draws the window. On a GPU the scene graph redraws the
// whole window on every frame that anything in it moves, which a GPU does in passing;
// an OpenGL driver that rasterises on the CPU (a machine without a graphics driver, a
// virtual machine, a remote session) then spends tens of milliseconds of CPU on each
// frame of a breathing icon. Qt Quick's software renderer repaints only what changed,
// so on such a driver it is the cheaper one by far; the views draw their plain
// fallbacks there (no shader shadows, glow or rounded cuts).
class RendererChoice {
public:
    // Whether the OpenGL driver that names itself `glRenderer` (GL_RENDERER) draws on the CPU.
    static bool isSoftwareRasteriser(const QString &glRenderer);

    // GL_RENDERER of the system's OpenGL driver, read through a throwaway context; empty
    // when no context can be made (the offscreen platform, no driver at all). Needs a
    // QGuiApplication; call it on its thread.
    static QString openGlRenderer();

    // Whether the software renderer should draw: not when the user or the environment
    // names a renderer of its own (QT_QUICK_BACKEND, QSG_RHI_BACKEND), else when the
    // OpenGL driver draws on the CPU. Call it before the first Qt Quick window.
    static bool softwareRendererPreferred();
};

} // namespace quenza
