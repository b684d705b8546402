/*
 * Moves the parameters named in a MotionConfig with layered swings and sends the values to the
 * connected clients on a periodic timer. startIdleMotion() ends a previous run, then gives the
 * chosen parameters a channel of octaves, from slow and heavy to quick and light, and leaves eyes
 * and smile to a BlinkCycle when blinking is on. tick() adds up the eased octaves and picks a new
 * target whenever a swing is over. stopIdleMotion() derives the rest values from the same
 * channels, so it clears them last.
 */
#include "IdleMotion.h"

#include "base/Random.h"
#include "base/Scheduler.h"
#include "vts/InstanceRegistry.h"
#include "motion/MotionParameters.h"
#include "vts/VtsStatus.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

// The weights add up to 1, so the octaves together stay within the parameter's amplitude times
// ampMul: an amplitude of 10 splits into 4.6, 2.7, 1.7 and 1.
constexpr std::array<double, IdleMotion::OctaveCount> OctaveWeights{0.46, 0.27, 0.17, 0.10};
// Duration ranges [minimum, maximum] in seconds of the head angles' octaves.
constexpr std::array<std::array<double, 2>, IdleMotion::OctaveCount> HeadAngleDurations{{
    {3, 10},
    {1, 3},
    {0.3, 1},
    {0.12, 0.4},
}};
// Values below this count as zero when choosing the direction of the next swing.
constexpr double NearZero = 1e-4;
// How much more often a swing heads back through zero than further away from it.
constexpr double PreferredSignChance = 0.72;

std::array<double, 2> durationRange(const MotionParameter &parameter, int octave)
{
    if (parameter.headAngle)
        return HeadAngleDurations[octave];
    // The constant bounds take over for small time scales: in octave 0 a scale of 10 gives 4.5 to
    // 11 s, while a scale of 1 gives 1 to 2 s instead of 0.45 to 1.1.
    const double d = parameter.timeScale;
    switch (octave) {
    case 0: return {std::max(1.0, 0.45 * d), std::max(2.0, 1.1 * d)};
    case 1: return {std::max(0.4, 0.18 * d), std::max(0.8, 0.45 * d)};
    case 2: return {std::max(0.15, 0.05 * d), std::max(0.4, 0.18 * d)};
    default: return {std::max(0.05, 0.02 * d), std::max(0.12, 0.07 * d)};
    }
}

// Zero slope and curvature at both ends, so segments join without a visible kink.
double quinticSmoothstep(double x)
{
    return x * x * x * (x * (6 * x - 15) + 10);
}

} // namespace

IdleMotion::IdleMotion(InstanceRegistry &registry, Scheduler &scheduler, Random &random)
    : m_registry(registry), m_scheduler(scheduler), m_random(random), m_tickTimer(scheduler)
{
}

std::optional<BlinkCycle::Phase> IdleMotion::blinkPhase() const
{
    if (!m_blink)
        return std::nullopt;
    return m_blink->phase();
}

double IdleMotion::nextTarget(double size, double current)
{
    // Without random targets the swing alternates between size and -size; only the durations still
    // vary.
    if (!m_randomTargets)
        return std::abs(current) > NearZero ? -current : size;
    // Small moves are more likely than large ones.
    const double r = std::pow(m_random.uniform(), 1.9);
    // A draw of 0.5 gives r of about 0.27 and so 0.34 of size; the 0.1 keeps a swing from
    // vanishing.
    const double magnitude = size * (0.1 + 0.9 * r);
    double preferred;
    if (current > NearZero)
        preferred = -1;
    else if (current < -NearZero)
        preferred = 1;
    else
        preferred = m_random.uniform() < 0.5 ? 1 : -1;
    const double sign = m_random.uniform() < PreferredSignChance ? preferred : -preferred;
    return sign * magnitude;
}

double IdleMotion::segmentDuration(const Octave &octave)
{
    const double base = octave.minDuration + (octave.maxDuration - octave.minDuration) * m_random.uniform();
    // Speed 2 halves the duration; speeds below 0.1 count as 0.1, which also rules out dividing by
    // zero.
    return base / std::max(0.1, m_speed);
}

void IdleMotion::startIdleMotion(const MotionConfig &config)
{
    // Clears the channels of an earlier run, which would otherwise stay beside the new ones, and
    // sends their rest values.
    stopIdleMotion();

    m_speed = config.speed == 0 ? 1 : config.speed;
    m_ampMul = config.ampMul;
    m_randomTargets = config.random;
    const bool blinkOn = config.eye && config.eye->enabled;

    const double t0 = m_scheduler.monotonicSeconds();
    for (const MotionParameter &parameter : motionParameterTable()) {
        if (!config.paramIds.contains(parameter.name))
            continue;
        if (blinkOn && isBlinkParameter(parameter.name))
            continue; // the blink cycle owns these
        Channel channel;
        channel.parameter = parameter.name;
        channel.amplitude = parameter.amplitude;
        const double a = parameter.amplitude * m_ampMul;
        for (int i = 0; i < OctaveCount; ++i) {
            Octave &octave = channel.octaves[i];
            const auto [minimum, maximum] = durationRange(parameter, i);
            octave.weight = OctaveWeights[i];
            octave.minDuration = minimum;
            octave.maxDuration = maximum;
            octave.start = 0;
            octave.target = nextTarget(a * octave.weight, 0);
            // Back-dated so the channels start at different points of their first swing.
            octave.segmentStart = t0 - m_random.uniform() * 0.8 * minimum;
            octave.duration = segmentDuration(octave);
        }
        m_channels.push_back(std::move(channel));
    }
    if (blinkOn)
        m_blink.emplace(*config.eye, t0);

    // Nothing to move: m_running is still false from the stop above, and no timer starts.
    if (m_channels.empty() && !m_blink)
        return;
    m_running = true;
    m_tickTimer.startPeriodic(TickPeriodMs, [this] { tick(); });
}

void IdleMotion::tick()
{
    if (!m_running) {
        m_tickTimer.stop();
        return;
    }
    const double t = m_scheduler.monotonicSeconds();
    std::vector<ParameterValue> values;
    values.reserve(m_channels.size() + 3);
    for (Channel &channel : m_channels) {
        const double a = channel.amplitude * m_ampMul;
        double sum = 0;
        for (Octave &octave : channel.octaves) {
            double elapsed = t - octave.segmentStart;
            if (elapsed >= octave.duration) {
                // The next swing begins where the last one was heading, which keeps the curve
                // joined. It is timed from t, so an overrun is not carried over.
                octave.start = octave.target;
                octave.target = nextTarget(a * octave.weight, octave.start);
                octave.segmentStart = t;
                octave.duration = segmentDuration(octave);
                elapsed = 0;
            }
            const double x = octave.duration > 0 ? std::clamp(elapsed / octave.duration, 0.0, 1.0) : 1.0;
            sum += octave.start + (octave.target - octave.start) * quinticSmoothstep(x);
        }
        values.push_back({channel.parameter, sum});
    }
    if (m_blink) {
        const BlinkCycle::Output blink = m_blink->advance(t);
        values.push_back({MotionParameterName::EyeOpenLeft, blink.eyes});
        values.push_back({MotionParameterName::EyeOpenRight, blink.eyes});
        values.push_back({MotionParameterName::MouthSmile, blink.smile});
    }
    if (!values.empty())
        sendToConnected(values, true);
}

void IdleMotion::stopIdleMotion()
{
    m_running = false;
    m_tickTimer.stop();

    // Built before the channels and the blink cycle are cleared, since they tell which parameters
    // were moved. After an earlier stop both are empty and nothing is sent.
    std::vector<ParameterValue> rest;
    for (const Channel &channel : m_channels)
        rest.push_back({channel.parameter, 0});
    if (m_blink) {
        rest.push_back({MotionParameterName::EyeOpenLeft, 0});
        rest.push_back({MotionParameterName::EyeOpenRight, 0});
        rest.push_back({MotionParameterName::MouthSmile, 0});
    }
    // Covers eyes moved by the blink cycle as well as eyes moved by ordinary channels, whose rest
    // value was set to 0 above.
    for (ParameterValue &value : rest) {
        if (value.id == MotionParameterName::EyeOpenLeft || value.id == MotionParameterName::EyeOpenRight)
            value.value = 1; // eyes at rest are open
    }
    if (!rest.empty())
        sendToConnected(rest, false);

    m_channels.clear();
    m_blink.reset();
}

void IdleMotion::sendToConnected(const std::vector<ParameterValue> &values, bool faceFound)
{
    for (VtsClient *client : m_registry.clients()) {
        // Checked on every send, so a client that becomes connected during a run gets values from
        // the next tick on.
        if (client->status() != VtsStatus::Connected)
            continue;
        // Not awaited: a slow VTube Studio may have several injections outstanding,
        // each failing on its own after the request time-out. Failures are ignored.
        client->injectParameterData(values, faceFound);
    }
}

} // namespace quenza
