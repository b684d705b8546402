#pragma once

#include <QMetaType>
#include <QObject>

namespace quenza {

// What one press on a hotkey card, row, pin, tile, combo or cycle came to, answered at
// once by the deck's rules: whoever pressed only shows it (a refused or blocked press
// shakes its element) and never applies a rule of its own. Whether VTube Studio then
// took a sent trigger comes later, from the trigger itself.
class PressOutcome {
    Q_GADGET
    Q_PROPERTY(quenza::PressOutcome::Kind kind READ kind CONSTANT)
    Q_PROPERTY(quenza::PressOutcome::Reason reason READ reason CONSTANT)
    // The element shakes: the press was refused or blocked.
    Q_PROPERTY(bool shakes READ shakes CONSTANT)
    // The card's condition marker flashes: its conditions do not hold.
    Q_PROPERTY(bool flashesConditions READ flashesConditions CONSTANT)
    Q_PROPERTY(bool isSent READ isSent CONSTANT)
    Q_PROPERTY(bool isStarted READ isStarted CONSTANT)
    Q_PROPERTY(bool isStopped READ isStopped CONSTANT)
public:
    enum class Kind {
        Sent,    // the hotkey's trigger went out
        Refused, // the rules refuse it: see reason
        Blocked, // the hotkey's conditions do not hold
        Ignored, // nothing happens and nothing shows: see reason
        Started, // a combo switched on, a cycle started
        Stopped, // a combo switched off, a running cycle stopped
    };
    Q_ENUM(Kind)

    enum class Reason {
        None,
        Missing,     // no hotkey, combo or cycle has that id
        Locked,      // locked by the user
        CoolingDown, // the hotkey's cooldown is not over
        Conditions,  // the hotkey's conditions do not hold
        Pending,     // a trigger from the same element is still on its way
        NoSteps,     // a cycle without steps has nothing to run
    };
    Q_ENUM(Reason)

    PressOutcome() = default;
    static PressOutcome sent() { return {Kind::Sent, Reason::None}; }
    static PressOutcome started() { return {Kind::Started, Reason::None}; }
    static PressOutcome stopped() { return {Kind::Stopped, Reason::None}; }
    static PressOutcome refused(Reason reason) { return {Kind::Refused, reason}; }
    static PressOutcome blocked() { return {Kind::Blocked, Reason::Conditions}; }
    static PressOutcome ignored(Reason reason) { return {Kind::Ignored, reason}; }

    Kind kind() const { return m_kind; }
    Reason reason() const { return m_reason; }
    bool shakes() const { return m_kind == Kind::Refused || m_kind == Kind::Blocked; }
    bool flashesConditions() const { return m_kind == Kind::Blocked; }
    bool isSent() const { return m_kind == Kind::Sent; }
    bool isStarted() const { return m_kind == Kind::Started; }
    bool isStopped() const { return m_kind == Kind::Stopped; }

    bool operator==(const PressOutcome &other) const = default;

private:
    PressOutcome(Kind kind, Reason reason) : m_kind(kind), m_reason(reason) {}

    Kind m_kind = Kind::Ignored;
    Reason m_reason = Reason::Missing;
};

} // namespace quenza

Q_DECLARE_METATYPE(quenza::PressOutcome)
