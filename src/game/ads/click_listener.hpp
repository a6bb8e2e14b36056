#pragma once
// A click listener that can be taken off a button again. The button only offers
// "add" and "remove all", so it keeps a forwarder that does nothing once the
// listener has been removed or the script holding it has gone.

#include <functional>
#include <memory>

#include "platform/components.hpp"

class ClickListener {
public:
    void attach(crumb::UIButton& button, std::function<void()> on_click) {
        m_call = std::make_shared<std::function<void()>>(std::move(on_click));
        button.add_listener([weak = std::weak_ptr<std::function<void()>>(m_call)] {
            if (auto call = weak.lock()) (*call)();
        });
    }
    void remove() { m_call.reset(); }
    bool attached() const { return m_call != nullptr; }

private:
    std::shared_ptr<std::function<void()>> m_call;
};
