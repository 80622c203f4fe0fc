#pragma once

#include <QCoreApplication>

#include <utility>

// The one way to keep an app-wide object that holds Qt objects (timers, renderers,
// pixmaps, sound effects). It is made on first use and destroyed while the application
// object ends, before Qt takes its own machinery down. A function-level static would be
// destroyed after the application object instead, and its teardown would touch what Qt
// has already freed.
//
//     Ticker &Ticker::instance() { return appOwned<Ticker>([] { return new Ticker; }); }
//
// One object per type T. A use after the application object has ended makes a fresh
// one, which is then simply left to the end of the process.
template <typename T>
class AppOwned
{
public:
    template <typename Make>
    static T &get(Make make)
    {
        T *&object = slot();
        if (!object) {
            object = make();
            qAddPostRoutine(&AppOwned::destroy);
        }
        return *object;
    }

    // The object, or nullptr when none is alive.
    static T *existing() { return slot(); }

private:
    static T *&slot()
    {
        static T *object = nullptr;
        return object;
    }

    static void destroy() { delete std::exchange(slot(), nullptr); }
};

template <typename T, typename Make>
T &appOwned(Make make)
{
    return AppOwned<T>::get(make);
}
