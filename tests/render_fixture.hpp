#pragma once
// A world drawn by the desktop backend offscreen (SDL's offscreen video driver,
// the software renderer, no sound), saved as a PNG and read back, so tests look
// at the pixels a player would see. Objects are made in code from tiny pictures
// the fixture writes itself.

#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "backend/ads_sim/simulated_ads.hpp"
#include "backend/sdl/sdl_backend.hpp"
#include "engine/scene/world.hpp"
#include "engine_fixture.hpp"

namespace crumb::testing {

// CRUMB_TEST_WINDOW=1 (scripts/test, under Xvfb): the pixel tests draw in a real
// window with the display's renderer, OpenGL, whose masks take other passes than
// the software renderer's.
inline bool drawing_in_a_window() {
    const char* window = std::getenv("CRUMB_TEST_WINDOW");
    return window && std::string(window) == "1";
}

// Before SDL starts: no display and no sound device are needed.
inline void use_offscreen_sdl() {
    if (drawing_in_a_window()) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        return;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);  // no GL driver behind the window
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // Within a couple of levels per channel: blending rounds.
    bool near(Rgb o, int tolerance = 6) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& os, Rgb c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhite{255, 255, 255};

// A saved frame, read back from its PNG file.
class Picture {
public:
    explicit Picture(const std::string& file) : m_surface(IMG_Load(file.c_str())) {
        if (m_surface) {
            SDL_Surface* rgb = SDL_ConvertSurfaceFormat(m_surface, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(m_surface);
            m_surface = rgb;
        }
    }
    ~Picture() { SDL_FreeSurface(m_surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return m_surface != nullptr; }
    int width() const { return m_surface ? m_surface->w : 0; }
    int height() const { return m_surface ? m_surface->h : 0; }
    // x right, y down from the top-left pixel, as image viewers count.
    Rgb at(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch + x * 3;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* m_surface = nullptr;
};

struct RenderFixture {
    explicit RenderFixture(int width = 300, int height = 200)
        : backend((use_offscreen_sdl(), config(width, height))),
          world(log, store, backend, registry, nullptr, ads) {
        backend.show_ads(&ads);
        dir = std::filesystem::temp_directory_path() /
              ("crumb-render-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
        std::filesystem::create_directories(dir);
        camera().background = {0, 0, 0, 1};
    }
    ~RenderFixture() { std::filesystem::remove_all(dir); }

    static sdl::SdlBackendConfig config(int width, int height) {
        sdl::SdlBackendConfig c;
        c.width = width;
        c.height = height;
        c.offscreen = !drawing_in_a_window();
        c.sound = false;
        c.vsync = false;
        return c;
    }
    static int& counter() {
        static int n = 0;
        return n;
    }

    // One of the test pictures below, `width` x `height` world units.
    Sprite picture(const std::string& name, float width = 1, float height = 1) {
        const std::string file = (dir / (name + ".svg")).string();
        std::ofstream(file) << svg(name);
        return Sprite{name, file, width, height};
    }
    static std::string svg(const std::string& name) {
        const std::string open = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
        if (name == "square")
            return open + "width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">" +
                   "<rect width=\"100\" height=\"100\" fill=\"#ffffff\"/></svg>";
        if (name == "disc")
            return open + "width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">" +
                   "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"#ffffff\"/></svg>";
        // "left_red": red on its left half, blue on its right.
        return open + "width=\"200\" height=\"100\" viewBox=\"0 0 200 100\">" +
               "<rect width=\"100\" height=\"100\" fill=\"#ff0000\"/>" +
               "<rect x=\"100\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>";
    }

    Camera& camera() { return world.main_camera(); }

    GameObject& sprite(const std::string& name, const Sprite& picture, Vec3 at, Color color,
                       int order = 0) {
        GameObject& o = world.create_object(name);
        o.transform().set_position(at);
        auto* r = o.add<SpriteRenderer>();
        r->sprite = &picture;
        r->color = color;
        r->sorting_order = order;
        return o;
    }

    // Draws the world as it stands and reads the frame back from its PNG.
    std::unique_ptr<Picture> render() {
        const std::string file = (dir / ("frame" + std::to_string(++frames) + ".png")).string();
        backend.draw_frame(world);
        if (!backend.save_png(file)) return nullptr;
        return std::make_unique<Picture>(file);
    }

    // The pixel where a world point is drawn (x right, y down).
    std::pair<int, int> pixel_of(Vec3 world_point) {
        Vec3 s = camera().world_to_screen(world_point);
        return {static_cast<int>(s.x), static_cast<int>(backend.screen_size().y - s.y)};
    }
    Rgb at_world(const Picture& p, Vec3 world_point) {
        auto [x, y] = pixel_of(world_point);
        return p.at(x, y);
    }

    std::ostringstream out;
    StreamLog log{out};
    MapStore store;
    ScriptRegistry registry;
    sdl::SdlBackend backend;
    SimulatedAdNetworks ads;
    World world;
    std::filesystem::path dir;
    int frames = 0;
};

}  // namespace crumb::testing
