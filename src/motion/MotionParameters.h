#pragma once

#include <QString>

#include <vector>

namespace quenza {

// One VTube Studio default input parameter the idle motion can drive.
struct MotionParameter {
    QString name;
    // Swing size in the parameter's own units.
    double amplitude;
    // Seconds; sets the segment durations of parameters other than the head angles.
    double timeScale;
    // FaceAngleX/Y/Z, which use fixed duration ranges.
    bool headAngle;
};

namespace MotionParameterName {
inline const QString EyeOpenLeft = QStringLiteral("EyeOpenLeft");
inline const QString EyeOpenRight = QStringLiteral("EyeOpenRight");
inline const QString MouthSmile = QStringLiteral("MouthSmile");
} // namespace MotionParameterName

// Every parameter the motion knows, in the order they are driven and sent.
const std::vector<MotionParameter> &motionParameterTable();

// The parameters the blink cycle owns while it runs: both eyes' openness and the smile.
bool isBlinkParameter(const QString &name);

} // namespace quenza
