// The parental gate: while it is on, an outbound address waits behind a copy of
// the gate's template over the scene until the gate's script answers. Only a pass
// lets the address out, once; meanwhile the scene takes no presses and no back key.

#include "engine/scene/world.hpp"

namespace crumb {

GameObject* World::parental_gate() const {
    GameObject* gate = m_gate.shown ? resolve(m_gate.shown) : nullptr;
    return gate && !gate->is_destroyed() ? gate : nullptr;
}

void World::hold_for_parental_gate(std::string_view address) {
    // The grown-up answers for the address that brought the gate up; whatever else
    // asks to leave meanwhile is dropped, so one answer never opens two pages.
    if (parental_gate()) return;
    GameObject* gate = instantiate(m_gate.template_name, nullptr);
    // Without its gate the address stays in: a broken gate must not wave anyone out.
    if (!gate) return;
    m_gate.shown = gate->id();
    m_gate.address = std::string(address);
    m_log.info("parental gate shown");
}

void World::answer_parental_gate(GateAnswer answer) {
    GameObject* gate = parental_gate();
    if (!gate) return;
    std::string address = std::move(m_gate.address);
    m_gate.shown = 0;
    m_gate.address.clear();
    destroy(*gate);
    switch (answer) {
        case GateAnswer::Passed:
            m_log.info("parental gate passed");
            m_log.trace("url", address);
            m_backend.open_url(address);
            break;
        case GateAnswer::Failed:
            m_log.info("parental gate failed");
            break;
        case GateAnswer::Closed:
            m_log.info("parental gate closed");
            break;
    }
}

void World::parental_gate_gone() {
    // The gate went with its scene (or was destroyed by content): nothing opens.
    m_gate.shown = 0;
    m_gate.address.clear();
    m_log.info("parental gate closed");
}

bool World::parental_gate_input() {
    GameObject* gate = parental_gate();
    if (!gate) return false;
    if (m_back_key && !m_gate.took_back_key) {
        m_gate.took_back_key = true;
        answer_parental_gate(GateAnswer::Closed);
    }
    // Only the gate's own buttons take presses, whatever the scene's event systems
    // say; a press begun before the gate came up is let go, without a tap.
    const PointerState& p = m_pointer;
    const Vec2 screen{p.position.x, p.position.y};
    if (p.pressed) {
        m_pressed_object = 0;
        m_pressed_ui = 0;
        if (GameObject* ui = ui_hit(screen, gate)) m_pressed_ui = ui->id();
    }
    if (p.released) {
        if (GameObject* obj = m_pressed_object ? resolve(m_pressed_object) : nullptr)
            each_script(*obj, [](Script& s) { s.on_pointer_up(); });
        GameObject* ui = m_pressed_ui ? resolve(m_pressed_ui) : nullptr;
        if (ui && ui_hit(screen, gate) == ui)
            if (auto* b = ui->get<UIButton>()) b->click();
        m_pressed_object = 0;
        m_pressed_ui = 0;
    }
    return true;
}

World::InputOverlay World::input_overlay() const {
    if (parental_gate()) return InputOverlay::ParentalGate;
    if (m_ads_cover_pointer && m_ads.fullscreen_showing()) return InputOverlay::FullscreenAd;
    return InputOverlay::None;
}

const PointerState& World::pointer() const {
    return input_overlay() == InputOverlay::None ? m_pointer : m_resting_pointer;
}

bool World::back_key_held() const {
    // A full-screen ad has the back key to itself, as on the phone: the game under
    // it must not leave its scene (and the item that offered the video) meanwhile.
    return m_back_key && !m_gate.took_back_key && !parental_gate() && !m_ads.fullscreen_showing();
}

}  // namespace crumb
