#pragma once

#include <QString>

#include <map>
#include <optional>
#include <set>

namespace quenza::mock {

// How the mock misbehaves. Everything is well-behaved by default.
struct MockVtsBehaviour {
    enum class TokenPrompt {
        Grant, // the user allows the plugin at once
        Deny,  // the user refuses: APIError 50
        Hold,  // the prompt stays open until the test answers it
    };
    TokenPrompt tokenPrompt = TokenPrompt::Grant;
    // Every AuthenticationRequest gets authenticated false.
    bool rejectTokens = false;
    // Message type → the message of an "APIError" answer (may be empty).
    std::map<QString, QString> apiErrors;
    // Message types that are recorded but never answered.
    std::set<QString> unanswered;
    // Message types on which the mock closes the connection instead of answering.
    std::set<QString> dropOn;
    // Every request is recorded and none is answered (VTube Studio hangs).
    bool answerNothing = false;
    // Every request gets an "APIError" with this message (VTube Studio's API is broken).
    std::optional<QString> errorOnEveryRequest;
    // An older VTube Studio without events: every subscription is answered with
    // error 7 (request type unknown).
    bool eventsUnsupported = false;
    // Hotkey ID → the error ID with which VTube Studio refuses to trigger it (203
    // cooldown, 205 busy, ...). The ID "" refuses every hotkey.
    std::map<QString, int> triggerRefusals;
    // VTube Studio's frame rate: a queued hotkey runs 5 frames after the one before it.
    int frameRate = 60;
    // Hotkey ID → how long the hotkey keeps running once it ran (an animation, say).
    // While it is queued or running, another trigger of it is refused with 203.
    std::map<QString, qint64> runningMs;
};

} // namespace quenza::mock
