/*
 * Holds the fixed list of input parameters the idle motion can drive and tells which of them
 * belong to the blink cycle.
 */
#include "MotionParameters.h"

namespace quenza {

const std::vector<MotionParameter> &motionParameterTable()
{
    // Built on the first call and then shared, so the returned reference stays valid. Rows follow
    // MotionParameter's member order; swapping members there without changing the rows would mix
    // up amplitude and seconds.
    static const std::vector<MotionParameter> table{
        {QStringLiteral("FaceAngleX"), 30, 5, true},         {QStringLiteral("FaceAngleY"), 15, 6, true},
        {QStringLiteral("FaceAngleZ"), 12, 7, true},         {QStringLiteral("EyeLeftX"), 0.8, 4, false},
        {QStringLiteral("EyeLeftY"), 0.5, 5.5, false},       {QStringLiteral("EyeRightX"), 0.8, 4, false},
        {QStringLiteral("EyeRightY"), 0.5, 5.5, false},      {MotionParameterName::EyeOpenLeft, 0.15, 4, false},
        {MotionParameterName::EyeOpenRight, 0.15, 4, false}, {QStringLiteral("MouthOpen"), 0.7, 3, false},
        {MotionParameterName::MouthSmile, 0.5, 5, false},    {QStringLiteral("Brows"), 0.6, 8, false},
        {QStringLiteral("BrowLeftY"), 0.6, 9, false},        {QStringLiteral("BrowRightY"), 0.6, 9, false},
        {QStringLiteral("FacePositionX"), 0.4, 12, false},   {QStringLiteral("FacePositionY"), 0.3, 14, false},
        {QStringLiteral("FacePositionZ"), 3, 13, false},
    };
    return table;
}

// Gaze entries such as EyeLeftX do not count.
bool isBlinkParameter(const QString &name)
{
    return name == MotionParameterName::EyeOpenLeft || name == MotionParameterName::EyeOpenRight
        || name == MotionParameterName::MouthSmile;
}

} // namespace quenza
