#pragma once
// The icing cones of the colouring scene, m_script1 to m_script7, and the
// reveal-only sheets Mask_Script, mask_script2 to mask_script4.
//
// A cone builds the paint grid of its bed part when it first shows, reveals the
// tiles its tip touches, counts them in GameManager.dotsCount_1 and, at its
// threshold, flies off screen and reports the part as painted. The cones differ
// only in their settings. A reveal-only sheet builds a finer grid and reveals,
// without counting.

#include <string>
#include <string_view>

#include "game/flow/game_manager.hpp"
#include "platform/components.hpp"
#include "platform/game_object.hpp"
#include "platform/script.hpp"

struct IcingConeSettings {
    std::string_view cone;        // the icing cone, found by name
    int threshold;                // tiles of paint after which it leaves
    bool GameManager::*cone_out;  // set once it has left
};

namespace paint_tiles {
// The grid between the two marks, with the count written to the log.
int build_grid(crumb::Script& self, crumb::GameObject* start_point, crumb::GameObject* end_point,
               crumb::Vec3& start_axis, crumb::Vec3& end_axis, float step);
// A tile touched by a cone: counted, and the cone sent away at its threshold.
void cone_touched(crumb::Script& self, crumb::Collider& other, const std::string& tag,
                  const IcingConeSettings& cone);
void sheet_touched(crumb::Collider& other, const std::string& tag);
void cone_left(crumb::Context& ctx, const IcingConeSettings& cone);
}  // namespace paint_tiles

// What cones and sheets share: the marks of the grid and the tiles' tag.
template <class Self>
class PaintTiles : public crumb::ScriptOf<Self> {
public:
    static void describe_marks(crumb::ScriptTable<Self>& t) {
        t.template field<crumb::GameObject*>("start_point", &Self::start_point);
        t.template field<crumb::GameObject*>("end_point", &Self::end_point);
        t.template field<std::string>("Tag_String", &Self::Tag_String);
        t.method("instantiate_fun", &Self::instantiate_fun);
    }

    crumb::GameObject* start_point = nullptr;  // top-left corner of the grid
    crumb::GameObject* end_point = nullptr;    // bottom-right limit of the grid
    std::string Tag_String;                    // the tiles' tag, "dots"

    void start() override { instantiate_fun(); }
    void instantiate_fun() {
        count += paint_tiles::build_grid(*this, start_point, end_point, start_axis, end_axis,
                                         Self::kStep);
    }
    int tiles_made() const { return count; }

private:
    crumb::Vec3 start_axis;
    crumb::Vec3 end_axis;
    int count = 0;
};

template <class Self>
class IcingCone : public PaintTiles<Self> {
public:
    static constexpr float kStep = 0.45f;
    static void describe(crumb::ScriptTable<Self>& t) {
        PaintTiles<Self>::describe_marks(t);
        t.template field<crumb::GameObject*>("parent", &Self::parent);
        t.method("goingOut", &Self::goingOut);
    }

    crumb::GameObject* parent = nullptr;  // named by the content, used by nothing

    void on_trigger_enter(crumb::Collider& other) override {
        paint_tiles::cone_touched(*this, other, this->Tag_String, Self::kSettings);
    }
    // The completion call of the cone's flight off screen.
    void goingOut() { paint_tiles::cone_left(this->ctx(), Self::kSettings); }
};

template <class Self>
class RevealSheet : public PaintTiles<Self> {
public:
    static constexpr float kStep = 0.18f;
    static void describe(crumb::ScriptTable<Self>& t) { PaintTiles<Self>::describe_marks(t); }

    void on_trigger_enter(crumb::Collider& other) override {
        paint_tiles::sheet_touched(other, this->Tag_String);
    }
};

class m_script1 : public IcingCone<m_script1> {
public:
    static constexpr const char* kClassName = "m_script1";
    static constexpr IcingConeSettings kSettings{"cone", 122, &GameManager::cone_out};
};
class m_script2 : public IcingCone<m_script2> {
public:
    static constexpr const char* kClassName = "m_script2";
    static constexpr IcingConeSettings kSettings{"cone (1)", 100, &GameManager::cone_out2};
};
class m_script3 : public IcingCone<m_script3> {
public:
    static constexpr const char* kClassName = "m_script3";
    static constexpr IcingConeSettings kSettings{"cone (2)", 50, &GameManager::cone_out3};
};
class m_script4 : public IcingCone<m_script4> {
public:
    static constexpr const char* kClassName = "m_script4";
    static constexpr IcingConeSettings kSettings{"cone (3)", 37, &GameManager::cone_out4};
};
class m_script5 : public IcingCone<m_script5> {
public:
    static constexpr const char* kClassName = "m_script5";
    static constexpr IcingConeSettings kSettings{"cone (4)", 40, &GameManager::cone_out5};
};
class m_script6 : public IcingCone<m_script6> {
public:
    static constexpr const char* kClassName = "m_script6";
    static constexpr IcingConeSettings kSettings{"cone (5)", 44, &GameManager::cone_out6};
};
class m_script7 : public IcingCone<m_script7> {
public:
    static constexpr const char* kClassName = "m_script7";
    static constexpr IcingConeSettings kSettings{"cone (6)", 13, &GameManager::cone_out7};
};

class Mask_Script : public RevealSheet<Mask_Script> {
public:
    static constexpr const char* kClassName = "Mask_Script";
};
class mask_script2 : public RevealSheet<mask_script2> {
public:
    static constexpr const char* kClassName = "mask_script2";
};
class mask_script3 : public RevealSheet<mask_script3> {
public:
    static constexpr const char* kClassName = "mask_script3";
};
class mask_script4 : public RevealSheet<mask_script4> {
public:
    static constexpr const char* kClassName = "mask_script4";
};
