/*
 * Runs a game's window or offscreen surface through SDL, from start-up to shutdown, and carries
 * each frame from input to presented picture. The constructor picks a renderer and makes the
 * instance current; the destructor undoes both. In a frame, BeginFrame turns SDL events into input
 * state and then into pointer callbacks, Draw paints the world, the debug shapes and the widgets
 * in that order and presents them, and EndFrame moves the input on to the next frame. Without a
 * renderer the object still exists, but Draw does nothing, and Run and the pixel readers report
 * failure.
 */
#include "engine/media/media.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/world.h"
#include "engine/media/button.h"
#include "engine/media/camera.h"
#include "engine/media/debug_draw.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/png_writer.h"
#include "engine/media/renderer_impl.h"
#include "engine/media/sprite_renderer.h"
#include "engine/media/widget.h"
#include "engine/media/world_text.h"

namespace bx {

namespace {

// The instance constructed last. Each one keeps the one before it in _previous as a raw pointer,
// so nested instances must be destroyed in reverse order.
Media* g_media = nullptr;

Key MapKey(SDL_Keycode k) {
    // The range cases count from the first key, so A to Z, Num0 to Num9 and F1 to F12 must stay
    // consecutive in Key: SDLK_c is 2 past SDLK_a and maps to Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        default: return Key::Unknown;
    }
}

double Seconds(uint64_t ticks) { return double(ticks) / double(SDL_GetPerformanceFrequency()); }

// A GPU shows up as a render node; where there is none, GL would be a CPU rasteriser.
bool HasGpuDevice() {
    std::error_code ec;
    // With the error code passed, a missing directory gives an empty loop instead of an exception,
    // and the answer is no GPU.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// True for a GL renderer whose driver is a CPU rasteriser (llvmpipe, softpipe, swrast).
bool IsSoftwareGl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // Six characters are compared so that SDL's "opengl", "opengles" and "opengles2" renderers all
    // match.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    // glGetString describes the current GL context, so the renderer must have just been created,
    // as it is in the constructor.
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("swrast") != std::string::npos;
}

}  // namespace

// Per-frame costs for measuring the real window (BRONDIX_FRAME_STATS=FILE): one line per
// presented frame with the process's CPU time since the previous one, split into user and
// kernel time, so a frame's cost can be read without a profiler and without counting the
// X server's share.
class FrameStats {
public:
    explicit FrameStats(const char* path) : _file(std::fopen(path, "w")) {
        // A file that cannot be opened leaves _file null, and the later calls then do nothing.
        if (!_file) {
            Log().warn("media: cannot write frame statistics to {}: {}", path, std::strerror(errno));
            return;
        }
        std::setvbuf(_file, nullptr, _IOLBF, 256);  // a line per frame, readable while the game runs
        std::fputs("# frame wall_ms cpu_ms user_ms sys_ms width height camera_x camera_y\n", _file);
        _last = Now();
    }
    ~FrameStats() {
        if (_file) std::fclose(_file);
    }
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    void FirstFrame(double ms) {
        if (_file) std::fprintf(_file, "# first_frame_ms %.2f\n", ms);
    }
    void Frame(double wallMs, int w, int h, Vec2 camera) {
        if (!_file) return;
        Sample now = Now();
        // wallMs is printed as passed, a time since construction, while the CPU columns are
        // differences: totals of 120.0 and then 123.5 ms print 3.500.
        std::fprintf(_file, "%lld %.3f %.3f %.3f %.3f %d %d %.4f %.4f\n", _frames++, wallMs, now.cpu - _last.cpu,
                     now.user - _last.user, now.sys - _last.sys, w, h,
                     double(camera.x), double(camera.y));
        _last = now;
    }

private:
    struct Sample {
        double cpu = 0, user = 0, sys = 0;  // ms
    };
    // The total is the scheduler's exact count; the split is sampled at the kernel's tick, so it
    // reads true only over many frames.
    static Sample Now() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        auto ms = [](const timeval& v) { return double(v.tv_sec) * 1000.0 + double(v.tv_usec) / 1000.0; };
        return {double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6, ms(u.ru_utime), ms(u.ru_stime)};
    }
    std::FILE* _file;
    Sample _last;
    long long _frames = 0;
};

// At most one of window and surface is set, by the mode chosen in the options.
struct Media::Platform {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    std::unique_ptr<FrameStats> stats;
};

Media::Media(MediaOptions options) : _options(std::move(options)), _platform(std::make_unique<Platform>()) {
    _createdAt = SDL_GetPerformanceCounter();
    // The current instance and input are switched here, before any SDL call that can fail, and the
    // destructor switches them back in either case.
    _previous = g_media;
    g_media = this;
    SetCurrentInput(&input);
    _fullscreen = _options.fullscreen;
    if (const char* path = std::getenv("BRONDIX_FRAME_STATS"); path && *path && !_options.offscreen)
        _platform->stats = std::make_unique<FrameStats>(path);

    SDL_Renderer* sdl = nullptr;
    if (_options.offscreen) {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        _platform->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, _options.width), std::max(1, _options.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (_platform->surface) sdl = SDL_CreateSoftwareRenderer(_platform->surface);
        if (!sdl) _error = std::string("offscreen renderer: ") + SDL_GetError();
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _error = std::string("video: ") + SDL_GetError();
    } else {
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (_fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        _platform->window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   _options.width, _options.height, flags);
        if (!_platform->window) {
            _error = std::string("window: ") + SDL_GetError();
        } else {
            Uint32 rflags = SDL_RENDERER_ACCELERATED | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
            // Whenever the software renderer draws the window (none other, or SDL_RENDER_DRIVER asks
            // for it), the window's own pixels back it: by default SDL would put a GL texture
            // behind them, three times slower without a GPU. Read once, at the first window
            // surface; the environment variable of the same name still wins.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // Without a GPU the GL driver could only be a CPU rasteriser: not even loading it keeps
            // about a hundred megabytes of driver out of the game.
            if (HasGpuDevice()) sdl = SDL_CreateRenderer(_platform->window, -1, rflags);
            else _softwareGl = true;
            if (sdl && IsSoftwareGl(sdl)) {
                // A GL that rasterises on the CPU is no faster than SDL's own software renderer
                // here and holds over a hundred megabytes more.
                Log().info("media: the GL driver renders in software; using SDL's software renderer");
                // Keeps the message below from blaming SDL for a renderer that was dropped on
                // purpose.
                _softwareGl = true;
                SDL_DestroyRenderer(sdl);
                SDL_GL_UnloadLibrary();
                sdl = nullptr;
            }
            if (!sdl) {
                // Three ways lead here: creation failed, which logs SDL's reason; there is no GPU,
                // which logs that; or a software GL was dropped, which was logged above and adds
                // nothing.
                if (!_softwareGl) Log().info("media: no accelerated renderer ({}); using the software one", SDL_GetError());
                else if (!HasGpuDevice()) Log().info("media: no GPU; using SDL's software renderer");
                sdl = SDL_CreateRenderer(_platform->window, -1, SDL_RENDERER_SOFTWARE);
            }
            if (!sdl) _error = std::string("renderer: ") + SDL_GetError();
        }
    }
    if (sdl) {
        SDL_RendererInfo info{};
        bool software = false;
        if (SDL_GetRendererInfo(sdl, &info) == 0) {
            software = info.name && std::strcmp(info.name, "software") == 0;
            // What SDL granted, which can differ from the vsync asked for in the options.
            _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            Log().info("media: {} renderer \"{}\"{}", _options.offscreen ? "offscreen" : "window", info.name,
                       _vsync && _platform->window ? " with vsync" : "");
        }
        _renderer = std::make_unique<Renderer>(sdl);
        if (_platform->surface) _renderer->SetDirectTarget(_platform->surface);
        // SDL's software renderer on a window draws into the window's surface: so do the span loops.
        else if (software) _renderer->SetDirectWindow(_platform->window);
    } else {
        Log().error("media: {}", _error);
    }
}

Media::~Media() {
    // The renderer goes first because it draws into the surface or window released next.
    _renderer.reset();
    if (_platform->surface) SDL_FreeSurface(_platform->surface);
    if (_platform->window) SDL_DestroyWindow(_platform->window);
    // The same flags as in the constructor, since SDL counts the uses of each subsystem.
    if (_options.offscreen) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    else SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (g_media == this) g_media = _previous;
    SetCurrentInput(g_media ? &g_media->input : nullptr);
}

Media* Media::Current() { return g_media; }

CanvasMapping Media::mapping() const {
    // The option sizes serve when there is no renderer to ask. Raising both sides to at least 1
    // keeps a zero output size out of Fit.
    int w = _options.width, h = _options.height;
    if (_renderer) SDL_GetRendererOutputSize(_renderer->sdl(), &w, &h);
    return CanvasMapping::Fit({float(kCanvasWidth), float(kCanvasHeight)}, {float(std::max(w, 1)), float(std::max(h, 1))});
}

Vec2 Media::WindowSize() const {
    int w = _options.width, h = _options.height;
    if (_platform->window) SDL_GetWindowSize(_platform->window, &w, &h);
    return {float(w), float(h)};
}

Vec2 Media::WindowToCanvas(Vec2 window) const {
    CanvasMapping m = mapping();
    if (_platform->window) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(_platform->window, &ww, &wh);
        // Mouse events count in window units and the mapping in output pixels, which can differ on
        // dense displays. With a window 800 wide and an output of 1600, x = 100 becomes 200. A
        // window of zero size skips the scaling to avoid dividing by zero.
        if (ww > 0 && wh > 0) window = {window.x * m.outputSize.x / float(ww), window.y * m.outputSize.y / float(wh)};
    }
    return m.ToCanvas(window);
}

void Media::SetFullscreen(bool on) {
    if (_platform->window) {
        // Saved only on the way from windowed to fullscreen; a second call with true would
        // otherwise store the desktop's size as the windowed one. A game that starts fullscreen
        // has saved nothing, so the size is then not restored below.
        if (on && !_fullscreen) SDL_GetWindowSize(_platform->window, &_windowedW, &_windowedH);
        if (SDL_SetWindowFullscreen(_platform->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log().warn("media: fullscreen switch failed: {}", SDL_GetError());
            // _fullscreen keeps its old value here, so the flag still tells the real state and F11
            // tries the same switch again.
            return;
        }
        // Not every video driver gives the window its size back.
        if (!on && _windowedW > 0) SDL_SetWindowSize(_platform->window, _windowedW, _windowedH);
    }
    _fullscreen = on;
}

void Media::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                if (Engine::HasCurrent()) engine().RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE && Engine::HasCurrent()) engine().RequestQuit();
                break;
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key counts as one press.
                if (!e.key.repeat) input.PressKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP:
                input.ReleaseKey(MapKey(e.key.keysym.sym));
                break;
            case SDL_MOUSEMOTION: {
                Vec2 p = WindowToCanvas({float(e.motion.x), float(e.motion.y)});
                input.MovePointer(p, mapping().Contains(p));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) input.PressPointer(WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEWHEEL:
                // SDL marks natural scrolling as flipped; negating y gives both kinds one sign, so
                // a flipped -1 arrives as 1.
                input.Scroll(float(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) input.ReleasePointer(WindowToCanvas({float(e.button.x), float(e.button.y)}));
                break;
            default:
                break;
        }
    }
}

// Pairs a press with its release, which may come many frames later; _pressed bridges the gap. The
// press is handled first, so both halves of a click that fall into one frame still work.
void Media::DispatchPointer() {
    if (!Engine::HasCurrent()) return;
    World& world = engine().world;
    if (input.pointerPressed()) {
        if (PointerTarget* t = PointerTargetOf(HitTest(world, input.pointer()))) {
            _pressed = Ref<PointerTarget>(t);
            t->OnPointerDown();
        }
    }
    if (input.pointerReleased()) {
        if (PointerTarget* t = _pressed.get()) {
            // Cleared before the handlers run, so the press counts as finished whatever they do.
            _pressed.reset();
            // OnPointerUp comes wherever the pointer was released. Activity is checked after it,
            // because the handler may have switched the target off, and the hit test is then
            // repeated at the release point.
            t->OnPointerUp();
            // A click is a release over the widget that took the press.
            if (t->IsActiveAndEnabled() && PointerTargetOf(HitTest(world, input.pointer())) == t) t->OnPointerClick();
        }
    }
}

void Media::BeginFrame() {
    // Events come first, because the key tests and DispatchPointer read the input state they set.
    HandleEvents();
    if (input.GetKeyDown(Key::F11)) SetFullscreen(!_fullscreen);
    if (input.GetKeyDown(Key::F3)) DebugDraw::Global().enabled = !DebugDraw::Global().enabled;
    DispatchPointer();
}

void Media::EndFrame() { input.NewFrame(); }

namespace {

struct WorldItem {
    int layer, order;
    float z;
    size_t seq;
    const Component* c;
    int kind;  // 0 sprite, 1 text, 2 particles
};

void DrawWorld(Renderer& r, const Camera& cam, World& world) {
    std::vector<WorldItem> items;
    size_t seq = 0;
    for (SpriteRenderer* s : world.FindComponents<SpriteRenderer>())
        items.push_back({s->sortingLayer, s->sortingOrder, s->transform().position().z, seq++, s, 0});
    for (WorldText* t : world.FindComponents<WorldText>())
        items.push_back({t->sortingLayer, t->sortingOrder, t->transform().position().z, seq++, t, 1});
    for (ParticleEmitter* p : world.FindComponents<ParticleEmitter>())
        items.push_back({p->sortingLayer, p->sortingOrder, p->transform().position().z, seq++, p, 2});
    // Sorts by layer, order, depth and then gathering sequence. Layer 0 with order 5 comes before
    // layer 1 with order 0; within one layer and order, z = 10 is drawn before z = 2. std::sort
    // does not keep equal items in place, so seq settles ties: sprites, then texts, then
    // particles, each in the order found.
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // further away first
        return a.seq < b.seq;
    });
    for (const WorldItem& it : items) {
        // kind must name the real type behind c, because the casts are unchecked.
        if (it.kind == 0) static_cast<const SpriteRenderer*>(it.c)->Draw(r, cam);
        else if (it.kind == 1) static_cast<const WorldText*>(it.c)->Draw(r, cam);
        else static_cast<const ParticleEmitter*>(it.c)->Draw(r, cam);
    }
}

void DrawDebug(Renderer& r, const Camera& cam) {
    DebugDraw& dd = DebugDraw::Global();
    if (dd.enabled) {
        // The provider gets its chance to add shapes just before the lists are read.
        if (dd.provider) dd.provider(dd);
        for (auto& l : dd.lines) r.DrawLine(cam.WorldToCanvas(l.a), cam.WorldToCanvas(l.b), l.color);
        float k = cam.PixelsPerUnit();
        for (auto& c : dd.circles) r.DrawCircle(cam.WorldToCanvas(c.center), c.radius * k, c.color);
        for (auto& p : dd.polygons) {
            std::vector<Vec2> pts;
            for (auto& v : p.points) pts.push_back(cam.WorldToCanvas(v));
            if (p.filled) {
                r.FillPolygon(pts, p.color);
            } else {
                // The modulo joins the last point to the first: three points give the edges 0-1,
                // 1-2 and 2-0.
                for (size_t i = 0; i < pts.size(); ++i) r.DrawLine(pts[i], pts[(i + 1) % pts.size()], p.color);
            }
        }
    }
    // Cleared even while the debug draw is off, or shapes added meanwhile would pile up until it
    // is switched on.
    dd.Clear();
}

}  // namespace

void Media::Draw() {
    if (!_renderer || !Engine::HasCurrent()) return;
    World& world = engine().world;
    Camera* cam = Camera::Main();
    _renderer->BeginFrame(cam ? cam->backgroundColor : Color{0.08f, 0.08f, 0.1f, 1});
    if (cam) {
        cam->viewSize = {float(kCanvasWidth), float(kCanvasHeight)};
        DrawWorld(*_renderer, *cam, world);
        DrawDebug(*_renderer, *cam);
    } else {
        DebugDraw::Global().Clear();
    }
    for (const auto& e : UiLayout::Compute(world).order) e.widget->DrawWidget(*_renderer, e.alpha);
    _renderer->EndFrame();
    SDL_RenderPresent(_renderer->sdl());
    uint64_t now = SDL_GetPerformanceCounter();
    // The value starts at -1, so this branch runs for the first presented frame alone.
    if (_firstFrameMs < 0) {
        _firstFrameMs = Seconds(now - _createdAt) * 1000.0;
        if (_platform->stats) _platform->stats->FirstFrame(_firstFrameMs);
    }
    if (_platform->stats) {
        const CanvasMapping& m = _renderer->mapping();
        Vec3 at = cam ? cam->transform().position() : Vec3{};
        _platform->stats->Frame(Seconds(now - _createdAt) * 1000.0, int(m.outputSize.x), int(m.outputSize.y), {at.x, at.y});
    }
}

bool Media::SaveScreenshotPng(const std::string& path) {
    if (!_renderer) {
        Log().error("screenshot: no renderer ({})", _error);
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer->sdl(), &w, &h);
    // Four bytes a pixel in tightly packed rows: 1280 by 720 takes 3,686,400 bytes.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, as PNG wants it.
    if (SDL_RenderReadPixels(_renderer->sdl(), nullptr, SDL_PIXELFORMAT_ABGR8888, px.data(), w * 4) != 0) {
        Log().error("screenshot: reading pixels failed: {}", SDL_GetError());
        return false;
    }
    // Every fourth byte is alpha; setting it to 255 makes the PNG opaque whatever the frame left
    // there.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return WritePng(path, w, h, px.data());
}

Result<Media::Pixels> Media::ReadPixels() const {
    if (!_renderer) return Error{"no renderer (" + _error + ")"};
    Pixels frame;
    SDL_GetRendererOutputSize(_renderer->sdl(), &frame.width, &frame.height);
    // One 32-bit value per pixel, so the row pitch passed below is width * 4 bytes. Alpha stays as
    // read here, unlike in the screenshot.
    frame.argb.resize(size_t(frame.width) * size_t(frame.height));
    if (SDL_RenderReadPixels(_renderer->sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, frame.argb.data(),
                             frame.width * 4) != 0)
        return Error{std::string("reading pixels failed: ") + SDL_GetError()};
    return frame;
}

size_t Media::cachedTextCount() const { return _renderer ? _renderer->cachedTextCount() : 0; }

int Media::Run(Engine& eng) {
    // 1 is the exit code for a game without a renderer; otherwise the call stays in RunLoop until
    // the loop ends.
    if (!_renderer) return 1;
    LoopOptions loop;
    loop.headless = false;
    RunLoop(eng, loop);
    return 0;
}

bool SaveScreenshotPng(const std::string& path) {
    if (Media* m = Media::Current()) return m->SaveScreenshotPng(path);
    Log().error("screenshot: no media subsystem is installed");
    return false;
}

}  // namespace bx
