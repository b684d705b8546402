#pragma once

class QQmlEngine;

namespace quenza::testing {

// Fails the Qt Quick test that is running when QML reports a binding loop, and
// counts every such report for the process's exit code (a loop reported outside
// a test function still fails the run). Call from the setup's
// qmlEngineAvailable: by then the test log has its own message handler, which
// this one passes every message on to.
void failOnBindingLoops();

// Binding loops reported since failOnBindingLoops().
int bindingLoopCount();

} // namespace quenza::testing
