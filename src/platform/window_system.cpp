/*
 * Asks the X11 server directly about a window's size, its parent and the presence of a window
 * manager, and falls back to SDL's size or to true where X11 is not in use. The three public
 * functions first go through X11Window, which succeeds only for an X11 window with the Xlib calls
 * loaded and yields the display and window handles. The calls sit in one table, filled on first
 * use.
 */
#include "platform/window_system.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace dm {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// SDL loads Xlib itself at run time; the layer borrows the few calls it needs from the same
// library instead of linking it.
struct Xlib {
    decltype(&XGetWindowAttributes) getWindowAttributes = nullptr;
    decltype(&XQueryTree) queryTree = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XGetWindowProperty) getWindowProperty = nullptr;
    // One missing symbol rules out the whole table, so callers need no null check per call.
    bool Loaded() const {
        return getWindowAttributes != nullptr && queryTree != nullptr && free != nullptr &&
               internAtom != nullptr && getWindowProperty != nullptr;
    }
};

// The lambda runs once, on the first call. A failed load leaves null pointers, for which Loaded()
// gives false, and is not tried again. The library stays loaded because the pointers are used
// until the program ends.
const Xlib& LoadXlib() {
    static const Xlib lib = [] {
        Xlib x;
        void* so = SDL_LoadObject("libX11.so.6");
        if (so == nullptr) return x;
        x.getWindowAttributes =
            reinterpret_cast<decltype(&XGetWindowAttributes)>(SDL_LoadFunction(so, "XGetWindowAttributes"));
        x.queryTree = reinterpret_cast<decltype(&XQueryTree)>(SDL_LoadFunction(so, "XQueryTree"));
        x.free = reinterpret_cast<decltype(&XFree)>(SDL_LoadFunction(so, "XFree"));
        x.internAtom = reinterpret_cast<decltype(&XInternAtom)>(SDL_LoadFunction(so, "XInternAtom"));
        x.getWindowProperty =
            reinterpret_cast<decltype(&XGetWindowProperty)>(SDL_LoadFunction(so, "XGetWindowProperty"));
        return x;
    }();
    return lib;
}

bool X11Window(SDL_Window* window, ::Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    // SDL fills the structure according to the version found in it, so this must come before
    // SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    if (!LoadXlib().Loaded()) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr && xwindow != 0;
}
#endif

}  // namespace

void ServerWindowSize(SDL_Window* window, int& width, int& height) {
    width = height = 0;
    if (window == nullptr) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    XWindowAttributes attributes;
    // XGetWindowAttributes returns 0 on failure; the size then comes from SDL below.
    if (X11Window(window, display, xwindow) &&
        LoadXlib().getWindowAttributes(display, xwindow, &attributes) != 0) {
        width = attributes.width;
        height = attributes.height;
        return;
    }
#endif
    SDL_GetWindowSizeInPixels(window, &width, &height);
}

bool WindowManaged(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11Window(window, display, xwindow)) {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // A failed query proves nothing, so the window counts as managed.
        if (LoadXlib().queryTree(display, xwindow, &root, &parent, &children, &count) == 0) return true;
        // Xlib allocates the child list, which is not needed here but must still be freed.
        if (children != nullptr) LoadXlib().free(children);
        return parent != root;
    }
#endif
    return true;
}

bool WindowManagerRunning(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    ::Display* display = nullptr;
    ::Window xwindow = 0;
    if (X11Window(window, display, xwindow)) {
        const Xlib& x = LoadXlib();
        // True means "only if it exists": when no client has created the atom the answer is None,
        // and nobody can have set the property.
        const Atom check = x.internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        if (check == None) return false;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A missing property still returns Success, with type None, so the type and the count
        // decide.
        const bool found =
            x.getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                &type, &format, &count, &after, &data) == Success &&
            type != None && count > 0;
        if (data != nullptr) x.free(data);
        return found;
    }
#endif
    return true;
}

}  // namespace dm
