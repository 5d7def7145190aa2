/*
 * Runs the engine inside an SDL window. open() starts SDL video, makes the window and its renderer
 * and registers a Draw stage. Each frame() then drains the SDL events into Input and Engine calls,
 * measures the elapsed time and steps the engine, which comes back to Impl::draw() through that
 * stage. Screen's size ties the two halves together: resize events update it, and mouse and touch
 * positions are scaled by it. The stage holds a pointer into this object, so it has to be removed
 * before Impl is gone.
 */
#include "engine/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/RendererImpl.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Input.h"

namespace engine {

struct WindowBackend::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  std::unique_ptr<Renderer> renderer;
  DrawList list;
  Engine::StageId drawStage = -1;
  bool stageAdded = false;
  bool minimised = false;
  // Set only when this back end did the pausing. If the game had already paused itself before a
  // minimise, the flag stays false and the restore leaves the game paused.
  bool pausedByUs = false;
  bool haveFinger = false;
  // Meaningful only while haveFinger is true. A second finger does not inherit the pointer: when
  // the first lifts, the pointer stays up until another finger lands.
  SDL_FingerID finger = 0;
  struct FingerSlot {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;
  };
  std::vector<FingerSlot> fingers;  // fingers down, with the touch id given to each
  Uint64 lastCounter = 0;
  bool videoStarted = false;

  ~Impl() {
    // The order matters. The stage goes first so the engine cannot call draw() on a dead Impl,
    // then the renderer, which owns the SDL renderer made for the window, then the window, and SDL
    // video last.
    if (stageAdded) Engine::instance().removeStage(drawStage);
    renderer.reset();
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Window coordinates (top-left origin, window points) -> screen pixels, bottom-left origin.
  Vec2 toScreen(float x, float y) const {
    // Scales by the ratio of Screen pixels to window points, then flips y. With a 1280x720 window
    // and a 2560x1440 Screen, the point (100, 180) becomes (200, 1440 - 360) = (200, 1080). The
    // max() calls below keep a zero-sized window from dividing by zero.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
    const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
    return {x * sx, static_cast<float>(Screen::height()) - y * sy};
  }

  void updateScreenSize() {
    int w = 0, h = 0;
    // The renderer's output size is preferred because it counts pixels, while the window size
    // counts points and can differ on high-density displays.
    if (renderer) {
      renderer->impl().refreshSize();
      w = renderer->width();
      h = renderer->height();
    } else {
      SDL_GetWindowSize(window, &w, &h);
    }
    // A zero size is ignored, so Screen keeps its last usable size, and an unchanged size is not
    // set again.
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height())) Screen::setSize(w, h);
  }

  void handle(const SDL_Event& e) {
    Engine& engine = Engine::instance();
    switch (e.type) {
      case SDL_QUIT:
        engine.quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        if (!engine.isPaused()) {
          engine.pause();
          pausedByUs = true;
        }
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        if (pausedByUs) {
          engine.resume();
          pausedByUs = false;
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            // Pauses only a running engine, so pausedByUs records exactly the pauses that a later
            // restore has to undo.
            if (!engine.isPaused()) {
              engine.pause();
              pausedByUs = true;
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
            minimised = false;
            if (pausedByUs) {
              engine.resume();
              pausedByUs = false;
            }
            updateScreenSize();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            updateScreenSize();
            break;
          case SDL_WINDOWEVENT_CLOSE:
            engine.quit();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also synthesises mouse events from touches. They are skipped here and in the two
        // cases below, since the finger cases already drive the pointer and each touch would
        // otherwise count twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointerDown(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          Input::injectPointerUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::injectPointerMove(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        float dy = e.wheel.preciseY;
        // A flipped wheel reports its values with the opposite sign, so negating them gives one
        // scroll direction for both settings.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        if (dy != 0.0f) Input::injectScroll(dy);
        break;
      }
      case SDL_FINGERDOWN: {
        const Vec2 at = fingerToScreen(e.tfinger.x, e.tfinger.y);
        Input::injectTouchDown(touchIdFor(e.tfinger.touchId, e.tfinger.fingerId), at);
        // The first finger down drives the pointer until it lifts.
        if (!haveFinger) {
          haveFinger = true;
          finger = e.tfinger.fingerId;
          Input::injectPointerDown(at);
        }
        break;
      }
      case SDL_FINGERMOTION: {
        const Vec2 at = fingerToScreen(e.tfinger.x, e.tfinger.y);
        // A finger whose press was not recorded gives -1 and sends no touch move; motion does not
        // hand out ids.
        if (const int id = knownTouchId(e.tfinger.touchId, e.tfinger.fingerId); id >= 0) Input::injectTouchMove(id, at);
        if (haveFinger && e.tfinger.fingerId == finger) Input::injectPointerMove(at);
        break;
      }
      case SDL_FINGERUP: {
        const Vec2 at = fingerToScreen(e.tfinger.x, e.tfinger.y);
        if (const int id = knownTouchId(e.tfinger.touchId, e.tfinger.fingerId); id >= 0) {
          // The touch is reported up before its id is freed, so the id stays reserved until Input
          // has been told.
          Input::injectTouchUp(id, at);
          releaseTouchId(id);
        }
        if (haveFinger && e.tfinger.fingerId == finger) {
          haveFinger = false;
          Input::injectPointerUp(at);
        }
        break;
      }
      case SDL_TEXTINPUT:
        Input::injectText(e.text.text);
        break;
      case SDL_KEYDOWN:
        // Backspace and Return do not arrive as SDL_TEXTINPUT, so they are taken from key presses.
        // Held keys repeat, as SDL sends further SDL_KEYDOWN events for them.
        if (e.key.keysym.sym == SDLK_BACKSPACE) Input::injectKeyBackspace();
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) Input::injectKeyReturn();
        break;
      default:
        break;
    }
  }

  // SDL names a finger by device and finger id, both 64-bit and reused;
  // touches get the smallest free small number while they are down, as
  // players of the usual engines expect finger ids 0, 1, ...
  int touchIdFor(SDL_TouchID device, SDL_FingerID id) {
    // A repeated press of a finger that is still recorded keeps its id instead of taking a second
    // slot.
    if (const int known = knownTouchId(device, id); known >= 0) return known;
    // Counts up from 0 to the first id not in use. With ids 0 and 1 down, lifting 0 and pressing a
    // new finger gives that finger 0 again, while the other keeps 1.
    int free = 0;
    while (std::any_of(fingers.begin(), fingers.end(), [free](const FingerSlot& f) { return f.id == free; })) ++free;
    fingers.push_back({device, id, free});
    return free;
  }
  int knownTouchId(SDL_TouchID device, SDL_FingerID id) const {
    for (const FingerSlot& f : fingers)
      if (f.device == device && f.finger == id) return f.id;
    return -1;
  }
  void releaseTouchId(int id) {
    std::erase_if(fingers, [id](const FingerSlot& f) { return f.id == id; });
  }

  // Touch positions are fractions of the window, top-left origin.
  Vec2 fingerToScreen(float fx, float fy) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Clamping keeps a touch that slides past the edge on the screen. On a 1280x720 Screen, (0.25,
    // 0.25) becomes (320, 540).
    return {std::clamp(fx, 0.0f, 1.0f) * w, (1.0f - std::clamp(fy, 0.0f, 1.0f)) * h};
  }

  void draw() {
    // Leaving early keeps the previous list, so lastDrawList() still returns what was drawn last.
    // Without a current scene the list is cleared below, so a scene that is gone is not drawn
    // again.
    if (minimised || !renderer) return;
    auto& scenes = SceneManager::instance();
    if (scenes.hasCurrent()) DrawListBuilder::build(scenes.current(), list);
    else list.clear();
    renderer->draw(list);
    renderer->present();
  }
};

WindowBackend::WindowBackend() : impl_(std::make_unique<Impl>()) {}
WindowBackend::~WindowBackend() = default;

bool WindowBackend::isOpen() const { return impl_->window != nullptr; }

const DrawList& WindowBackend::lastDrawList() const { return impl_->list; }

bool WindowBackend::open(const WindowOptions& options) {
  if (isOpen()) return true;
  Impl& s = *impl_;
  s.options = options;
  // Touches are handled as touches; mouse clicks must not come back as fingers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error(std::string("window: SDL video cannot start (no display?): ") + SDL_GetError());
    return false;
  }
  s.videoStarted = true;
  // Without a display SDL falls back to drivers that show nothing. A player
  // asking for a window should hear of it; tests ask for them by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver ? driver : "";
  if ((name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    Log::error("window: no display to open a window on (SDL video driver \"" + name + "\")");
    return false;
  }
  // Sizes below 1 are raised to 1 here.
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(1, options.width), std::max(1, options.height),
                              SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!s.window) {
    Log::error(std::string("window: cannot create the window: ") + SDL_GetError());
    return false;
  }
  // Tries a hardware renderer with vsync first and falls back to SDL's software one, which is
  // requested without vsync; frame() then limits the rate by its own delay.
  SDL_Renderer* r = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::error(std::string("window: cannot create a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(s.window);
    // isOpen() tests this pointer, so it must be null again for the failed open to read as closed.
    s.window = nullptr;
    return false;
  }
  // The requested size stands in if SDL cannot report the output size.
  int w = options.width, h = options.height;
  SDL_GetRendererOutputSize(r, &w, &h);
  // Renderer::Impl takes ownership of r, so it must not be destroyed separately from here on.
  s.renderer = std::make_unique<Renderer>(std::make_unique<Renderer::Impl>(r, nullptr, w, h));
  Screen::setSize(w, h);
  SDL_StartTextInput();
  s.drawStage = Engine::instance().addStage(FrameStage::Draw, [this](float) { impl_->draw(); });
  s.stageAdded = true;
  // Starts the clock now; left at 0, the first frame would measure from the counter's origin.
  s.lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void WindowBackend::frame() {
  Impl& s = *impl_;
  if (!s.window) return;
  const Uint64 frameStart = SDL_GetPerformanceCounter();
  // Input goes in before the frame starts, so it applies to this frame.
  SDL_Event e;
  while (SDL_PollEvent(&e)) s.handle(e);

  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 now = SDL_GetPerformanceCounter();
  // Measured between the same point of successive frames, so it includes the engine step, the
  // drawing and the delay at the end of the previous frame.
  double dt = static_cast<double>(now - s.lastCounter) / freq;
  s.lastCounter = now;
  // With the default limit of 0.1, a 0.3 s stall steps the engine by 0.1 s. A limit of zero or
  // less falls back to 0.1 rather than freezing time.
  dt = std::clamp(dt, 0.0, static_cast<double>(s.options.maxFrameTime > 0 ? s.options.maxFrameTime : 0.1f));
  Engine::instance().step(static_cast<float>(dt));

  // A positive target rate set on Screen wins over the cap from the window options.
  const int fps = Screen::targetFrameRate() > 0 ? Screen::targetFrameRate() : s.options.frameRateCap;
  if (s.minimised) {
    SDL_Delay(50);  // nothing to show: do not spin
  } else if (fps > 0) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    // At 60 frames per second with 6 ms spent, about 10.67 ms remain and the cast below cuts that
    // to a 10 ms delay. Rounding down errs towards a slightly short wait.
    const double wait = 1.0 / fps - spent;
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
}

void WindowBackend::run(double seconds) {
  if (!isOpen()) return;
  Engine& engine = Engine::instance();
  const Uint64 start = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // Time spent between open() and run() must not count towards the first frame.
  impl_->lastCounter = start;
  while (!engine.quitRequested()) {
    // A negative limit means run until quit. The check comes before each frame, so a limit of 0
    // runs none, and a frame already begun is finished even if it passes the limit.
    if (seconds >= 0.0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / freq >= seconds) break;
    frame();
  }
}

}  // namespace engine
