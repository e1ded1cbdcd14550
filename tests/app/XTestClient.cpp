/*
 * Acts on an X server over a connection of its own, as a user or a window manager would. Mouse and
 * key events go through the XTest extension; closing and minimising are done with the message and
 * the property that a window manager would use. Requests are buffered by Xlib, so the methods that
 * send something end with a flush. The methods use the connection without testing it, so
 * isConnected() has to be checked first.
 */
#include "tests/app/XTestClient.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace hosttest {

namespace {

// The header holds the connection as a plain void pointer to stay free of Xlib; the type comes
// back here.
Display* x(void* display) {
    return static_cast<Display*>(display);
}

}  // namespace

// XOpenDisplay gives null when the server cannot be reached, which is what isConnected() reports.
XTestClient::XTestClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XTestClient::~XTestClient() {
    if (display_) XCloseDisplay(x(display_));
}

unsigned long XTestClient::findWindow(int width, int height) const {
    Display* d = x(display_);
    ::Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    ::Window found = 0;
    // The children are listed from the bottom of the stack to the top, so of several windows that
    // fit, the topmost is returned.
    XQueryTree(d, root, &root, &parent, &children, &count);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width == width &&
            attributes.height == height) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

void XTestClient::click(int px, int py) const {
    Display* d = x(display_);
    // The screen number -1 stands for the screen the pointer is on.
    XTestFakeMotionEvent(d, -1, px, py, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XFlush(d);
}

void XTestClient::pressKey(unsigned long window, const char* key) const {
    Display* d = x(display_);
    // With no window manager running, nothing else would give the window the keyboard.
    XSetInputFocus(d, window, RevertToParent, CurrentTime);
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(key));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    XFlush(d);
}

void XTestClient::askToClose(unsigned long window) const {
    Display* d = x(display_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &event);
    XFlush(d);
}

void XTestClient::setMinimised(unsigned long window, bool minimised) const {
    Display* d = x(display_);
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom hidden = XInternAtom(d, "_NET_WM_STATE_HIDDEN", False);
    // Xlib takes data of format 32 as an array of longs, which is the size of an Atom. Restoring
    // writes zero elements, leaving an empty list of states.
    XChangeProperty(d, window, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&hidden), minimised ? 1 : 0);
    XFlush(d);
}

uint32_t XTestClient::pixel(unsigned long window, int px, int py) const {
    XImage* image = XGetImage(x(display_), window, px, py, 1, 1, AllPlanes, ZPixmap);
    // More than 24 bits are set, so a failed read can never equal a real colour.
    if (!image) return 0xffffffffu;
    uint32_t value = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return value;
}

}  // namespace hosttest
