#pragma once

#include "motion/MotionConfig.h"
#include "motion/ScanHotkey.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <span>

namespace quenza {

// The scan settings record (`scanConfig`) as a run uses it.
struct ScanSettings {
    using Json = nlohmann::ordered_json;

    static inline const QString Uncategorised = QStringLiteral("__uncat");

    // A number of the settings dialog: its range and step, and whether "Start scan"
    // clamps it into the range (the sliders cannot leave theirs).
    struct NumberField {
        double ScanSettings::*member;
        const char *name;
        double minimum;
        double maximum;
        double step;
        bool clampedOnStart;
    };
    static std::span<const NumberField> numberFields();

    QString mode = QStringLiteral("full");        // "full", "hk" (hotkeys only) or "model" (motion only)
    QString order = QStringLiteral("sequential"); // or "mixed"
    QString speedMode = QStringLiteral("fixed");  // or "random"
    double holdSec = 2.5;
    double intervalMs = 400;
    bool cycle = false;
    bool autoMotion = true;
    double speed = 1;
    double ampl = 100; // per cent
    bool jitter = true;
    bool autoBlink = true;
    double blinkCount = 3;
    double blinkSpeed = 140; // ms
    double closeStay = 2;
    double closeSmile = 1.5;
    double staticStay = 1;
    double staticSmile = 2;
    std::map<QString, bool> paramOn{
        {QStringLiteral("FaceAngleX"), true},
        {QStringLiteral("FaceAngleY"), true},
        {QStringLiteral("FaceAngleZ"), true},
    };
    // A type or category mapped to false is left out; missing ones are scanned.
    std::map<QString, bool> typeFilter;
    std::map<QString, bool> catFilter;

    // Reads a stored record. A field that is missing or of the wrong kind takes its
    // default for the run; the record itself is not changed.
    static ScanSettings fromJson(const Json &record);
    // The record as the settings dialog stores it on "Start scan": the number fields
    // clamped to the dialog's ranges and `jitter` true; other members are kept.
    static Json clampedForStart(Json record);
    // Every field, as the record stores it.
    Json toJson() const;

    // The number fields clamped to the ranges the dialog allows.
    ScanSettings clampedToDialogRanges() const;
    // Motion or blink is switched on.
    bool wantsMotion() const { return autoMotion || autoBlink; }
    // The idle motion these settings ask for.
    MotionConfig motionConfig() const;
    // The type and category filters let the hotkey through.
    bool includes(const ScanHotkey &hotkey) const;
};

} // namespace quenza
