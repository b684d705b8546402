#pragma once

#include "base/ScopedTimer.h"
#include "motion/BlinkCycle.h"
#include "motion/MotionConfig.h"
#include "vts/VtsClient.h"

#include <array>
#include <optional>
#include <vector>

namespace quenza {

class InstanceRegistry;
class Random;
class Scheduler;

// The one idle-motion engine of the UI. While it runs it makes the model look alive
// without face tracking: every 33 ms it writes head, eye, mouth and brow values into
// VTube Studio's default input parameters on every connected client of the registry.
// Each driven parameter is the sum of four octaves of random swings eased with a
// quintic smoothstep; eyes and smile can follow the blink-and-smile cycle instead.
class IdleMotion {
public:
    static constexpr qint64 TickPeriodMs = 33;
    static constexpr int OctaveCount = 4;

    // One layer of a channel: a swing from start to target over duration seconds.
    struct Octave {
        double weight = 0;
        double minDuration = 0;
        double maxDuration = 0;
        double start = 0;
        double target = 0;
        double segmentStart = 0; // monotonic seconds
        double duration = 0;
    };

    // One driven parameter.
    struct Channel {
        QString parameter;
        double amplitude = 0; // the table amplitude
        std::array<Octave, OctaveCount> octaves;
    };

    IdleMotion(InstanceRegistry &registry, Scheduler &scheduler, Random &random);
    IdleMotion(const IdleMotion &) = delete;
    IdleMotion &operator=(const IdleMotion &) = delete;

    // Stops any running motion (with its reset message), then starts a new one.
    // Starts nothing when there is neither a driven parameter nor an enabled blink.
    void startIdleMotion(const MotionConfig &config);
    // Stops the motion and sends the driven parameters back to rest once (eyes open,
    // everything else 0, faceFound false). Sends nothing when nothing runs.
    void stopIdleMotion();

    bool isRunning() const { return m_running; }
    const std::vector<Channel> &channels() const { return m_channels; }
    // The blink cycle's phase, none while the blink is off.
    std::optional<BlinkCycle::Phase> blinkPhase() const;

private:
    void tick();
    double nextTarget(double size, double current);
    double segmentDuration(const Octave &octave);
    void sendToConnected(const std::vector<ParameterValue> &values, bool faceFound);

    InstanceRegistry &m_registry;
    Scheduler &m_scheduler;
    Random &m_random;

    std::vector<Channel> m_channels;
    std::optional<BlinkCycle> m_blink;
    double m_speed = 1;
    double m_ampMul = 1;
    bool m_randomTargets = true;
    bool m_running = false;
    ScopedTimer m_tickTimer;
};

} // namespace quenza
