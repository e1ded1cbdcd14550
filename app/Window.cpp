/*
 * Wraps one SDL window: its events are translated into WindowListener calls, and finished frames
 * are copied from a cairo canvas into its surface. The window pointer doubles as the open flag:
 * polling, showing and closing do nothing while it is null. A successful open() starts SDL's video
 * and text input, and close() takes both down again, also from the destructor.
 */
#include "app/Window.h"

#include <SDL.h>
#include <cairo.h>

#include "platform/base/Log.h"
#include "platform/render/Canvas.h"

namespace app {

namespace {

void dispatchWindowEvent(const SDL_WindowEvent& event, WindowListener& listener) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            listener.hidden();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            listener.shown();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            // SDL also sends SDL_QUIT when its last window is closed, so one click can reach
            // closeAsked() twice; the listener must bear that.
            listener.closeAsked();
            break;
        default:
            break;
    }
}

void dispatchKey(const SDL_KeyboardEvent& event, WindowListener& listener) {
    SDL_Keycode key = event.keysym.sym;
    // Back acts on release, so a key held down gives it once. Backspace and return act on the
    // press, which SDL repeats while the key is held, so holding backspace keeps erasing.
    if (event.type == SDL_KEYUP && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) {
        listener.backKey();
    }
    if (event.type != SDL_KEYDOWN) return;
    if (key == SDLK_BACKSPACE) listener.textErased();
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) listener.textEntered();
}

void dispatch(const SDL_Event& event, WindowListener& listener) {
    switch (event.type) {
        case SDL_QUIT:
            listener.closeAsked();
            break;
        case SDL_WINDOWEVENT:
            dispatchWindowEvent(event.window, listener);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            dispatchKey(event.key, listener);
            break;
        // Characters come from this event and not from key presses, so keyboard layout and input
        // methods are already applied and the text is UTF-8.
        case SDL_TEXTINPUT:
            listener.textTyped(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                listener.pointerDown(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                listener.pointerUp(static_cast<float>(event.button.x),
                                   static_cast<float>(event.button.y));
            break;
        // Motion is passed on whether or not a button is down; the listener has to tell a drag
        // from a plain move.
        case SDL_MOUSEMOTION:
            listener.pointerMoved(static_cast<float>(event.motion.x),
                                  static_cast<float>(event.motion.y));
            break;
        default:
            break;
    }
}

}  // namespace

Window::~Window() {
    close();
}

bool Window::open(const std::string& title, engine::Size frameSize) {
    if (window_) return true;
    // The frame is copied into the window's own pixels: no GL context, no window made again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        platform::log("Window::open: no display (%s)", SDL_GetError());
        return false;
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(frameSize.width),
                               static_cast<int>(frameSize.height), SDL_WINDOW_SHOWN);
    if (!window_) {
        platform::log("Window::open: SDL cannot make the window (%s)", SDL_GetError());
        // close() would return at once here, as there is no window, so SDL is shut down directly.
        SDL_Quit();
        return false;
    }
    // Asked for now so that a window that cannot be drawn to fails at opening and not at the first
    // frame.
    if (!SDL_GetWindowSurface(window_)) {
        platform::log("Window::open: the window has no surface (%s)", SDL_GetError());
        close();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

void Window::close() {
    if (!window_) return;
    SDL_StopTextInput();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    // This ends every SDL subsystem in the process, not just video.
    SDL_Quit();
}

void Window::pollEvents(WindowListener& listener) {
    SDL_Event event;
    while (window_ && SDL_PollEvent(&event)) dispatch(event, listener);
}

// cairo's ARGB32 and SDL's ARGB8888 are the same native-endian words; the frame is opaque.
void Window::show(const render::Canvas& canvas) {
    if (!window_ || !canvas.isValid()) return;
    // Fetched for each frame, because SDL may replace the surface when the window changes. It
    // belongs to the window and must not be freed.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    cairo_surface_t* image = canvas.surface();
    // This wraps the canvas's pixels without copying them, so the canvas must outlive the blit.
    // The stride comes from cairo, whose rows may be wider than width * 4 bytes.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(image), canvas.width(), canvas.height(), 32,
        cairo_image_surface_get_stride(image), SDL_PIXELFORMAT_ARGB8888);
    if (!source) return;
    // A surface with an alpha channel is blended by default; this makes the blit a plain copy.
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(source, nullptr, target, nullptr);
    // Frees only the wrapper; the pixels stay with the canvas.
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window_);
}

// Gives 0, 0 when no window is open.
void Window::screenPosition(int* x, int* y) const {
    *x = *y = 0;
    if (window_) SDL_GetWindowPosition(window_, x, y);
}

}  // namespace app
