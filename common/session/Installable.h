#pragma once

// The one object a later folder installs behind an interface of an earlier one (the hall behind
// what the session reads of it): `shared()` is null until then. Not owned.
//
//     class SessionCore : public Installable<SessionCore> { ... };
//
// Main thread only.
template <class Interface>
class Installable {
public:
    static Interface* shared() { return installed_; }
    // Null uninstalls.
    static void install(Interface* object) { installed_ = object; }

protected:
    ~Installable() = default;

private:
    static inline Interface* installed_ = nullptr;
};
