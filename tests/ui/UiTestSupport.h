#pragma once

#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/GlobalData.h"
#include "classes/shell/Main.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Symbols.h"
#include "support/RecordingSoundBackend.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QGraphicsSceneMouseEvent>
#include <QVariant>

#include <memory>

// A shell for the metrics every Screen copies: one 600 x 1024 view, or the desktop's
// dual view; a manual clock, a temp data folder and a fresh model.
struct UiFixture
{
    std::unique_ptr<TestEnvironment> env = std::make_unique<TestEnvironment>();
    std::unique_ptr<RecordingSoundBackend> sound = std::make_unique<RecordingSoundBackend>();
    std::unique_ptr<Main> shell;
    Sprite *host = nullptr; // an opener on the stage

    explicit UiFixture(bool dual = false)
    {
        shell = std::make_unique<Main>(dual ? Main::Setup{"desktop", {}}
                                            : Main::Setup{"kindle", {600, 1024, DisplayOrientation::Default, "linux"}});
        shell->initMain();
        env->advance(2000); // the menus fade in and the start-up settles
        host = new Sprite;
        stage()->addOnTop(host);
    }
    ~UiFixture()
    {
        delete host;
        shell.reset();
        sound.reset();
        env.reset();
    }
    Stage *stage() const { return shell->stage(); }
    GlobalData &model() const { return GlobalData::getInstance(); }
    void advance(qint64 ms) { env->advance(ms); }
};

inline void sendMouse(Stage *stage, QEvent::Type type, QPointF at)
{
    QGraphicsSceneMouseEvent e(type);
    e.setScenePos(at);
    e.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    e.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(stage, &e);
}

// Records the events of one type raised on a dispatcher, as (type, value) pairs.
struct EventLog
{
    QList<QVariant> values;
    std::function<void(const CustomEvent &)> also;
    void listenOn(EventDispatcher &d, const QString &type)
    {
        d.listen<CustomEvent>(type, [this](const CustomEvent &e) {
            values.append(e.value());
            if (also)
                also(e);
        });
    }
};

// The swipe events on the app's bus, counted for the whole run (bus listeners are never
// taken off, so they are registered once).
struct SwipeEvents
{
    static inline int removed = 0;
    static inline int restored = 0;
    static void install()
    {
        static bool done = false;
        if (done)
            return;
        done = true;
        EventBroadcaster::getInstance().addEventListener("removeSwipeListeners", [](const Event &) { ++removed; });
        EventBroadcaster::getInstance().addEventListener("restoreSwipeListeners", [](const Event &) { ++restored; });
    }
    static void reset() { removed = restored = 0; }
};

// While it lives, no drawing is found, so every panel is its plain stand-in.
struct StandInArtOnly
{
    QTemporaryDir empty;
    QString previous = Symbols::searchPath();
    StandInArtOnly() { Symbols::setSearchPath(empty.path()); }
    ~StandInArtOnly() { Symbols::setSearchPath(previous); }
};
