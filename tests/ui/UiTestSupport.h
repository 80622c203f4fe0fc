#pragma once

#include "classes/shell/CustomEvent.h"
#include "classes/shell/EventBroadcaster.h"
#include "classes/shell/UiArt.h"
#include "platform/Sprite.h"
#include "platform/Symbols.h"
#include "support/AppFixture.h"
#include "support/SceneMouse.h"
#include "support/StandInPanels.h"

#include <QTemporaryDir>
#include <QVariant>

// A shell for the metrics every Screen copies: one 600 x 1024 view, or the desktop's
// dual view, settled past the start-up; and an opener on the stage.
struct UiFixture : AppFixture
{
    Sprite *host = nullptr;

    explicit UiFixture(bool dual = false)
    {
        start(dual ? Layout::desktop() : Layout::portrait(), 2000); // the menus fade in and the start-up settles
        host = new Sprite;
        stage()->addOnTop(host);
    }
    ~UiFixture() { delete host; }
};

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

// While it lives, no drawing is found, so every panel is its plain stand-in.
struct StandInArtOnly
{
    QTemporaryDir empty;
    QString previous = Symbols::searchPath();
    StandInArtOnly()
    {
        Symbols::setSearchPath(empty.path());
        UiArt::setStandInMaker(StandInPanels::standIn);
    }
    ~StandInArtOnly()
    {
        UiArt::setStandInMaker(nullptr);
        Symbols::setSearchPath(previous);
    }
};
