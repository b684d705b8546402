#pragma once

#include <memory>

namespace quenza {

// Held by an object whose timers and coroutines may outlive it. Each of them keeps a
// Watch taken beforehand and checks it before touching the object again: once the
// token is ended (or destroyed with its owner) every watch reports expired.
class LifeToken {
public:
    class Watch {
    public:
        Watch() = default;
        bool expired() const { return m_flag.expired(); }

    private:
        friend class LifeToken;
        explicit Watch(std::weak_ptr<const char> flag) : m_flag(std::move(flag)) {}
        std::weak_ptr<const char> m_flag;
    };

    LifeToken() = default;
    // A copy would share the owner's life; every owner needs its own.
    LifeToken(const LifeToken &) = delete;
    LifeToken &operator=(const LifeToken &) = delete;

    Watch watch() const { return Watch(m_flag); }
    // Expires every watch now, before the owner's other members go.
    void end() { m_flag.reset(); }

private:
    std::shared_ptr<const char> m_flag = std::make_shared<const char>('\0');
};

} // namespace quenza
