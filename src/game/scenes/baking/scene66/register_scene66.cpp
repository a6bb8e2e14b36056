/*
 * Hands the registry the colouring scene's main script, its seven cones and its four reveal-only
 * sheets, then files the drag sounds that scene6 supplies under the scene's name.
 */
#include "game/scenes/baking/scene66/register_scene66.hpp"

#include "game/scenes/baking/scene66/icing_cone.hpp"
#include "game/scenes/baking/scene66/scene6.hpp"
#include "game/toolkit/drag_extras.hpp"

void register_scene66(crumb::ScriptRegistry& registry) {
    registry.add<scene6>();
    registry.add<m_script1>();
    registry.add<m_script2>();
    registry.add<m_script3>();
    registry.add<m_script4>();
    registry.add<m_script5>();
    registry.add<m_script6>();
    registry.add<m_script7>();
    registry.add<Mask_Script>();
    registry.add<mask_script2>();
    registry.add<mask_script3>();
    registry.add<mask_script4>();
    drag_extras::add(registry, "Scene66", scene6::drag_extras());
}
