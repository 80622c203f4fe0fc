#pragma once

#include "classes/lookup/TableTab.h"
#include "classes/main/Main.h"
#include "classes/shell/GlobalData.h"
#include "classes/ui/SubDialogResults.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/RecordingSoundBackend.h"
#include "support/SceneMouse.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QtTest>

#include <memory>

// The layouts tests start the shell in: the desktop's two views, or one mobile display
// of a given size (a kindle portrait unless told otherwise).
namespace Layout {
inline Main::Setup desktop()
{
    return {QStringLiteral("desktop"), {}};
}
inline Main::Setup mobile(double width, double height, DisplayOrientation orientation = DisplayOrientation::Default,
                          const QString &variant = QStringLiteral("kindle"))
{
    return {variant, {width, height, orientation, QStringLiteral("linux")}};
}
inline Main::Setup portrait(const QString &variant = QStringLiteral("kindle"))
{
    return mobile(600, 1024, DisplayOrientation::Default, variant);
}
} // namespace Layout

// The app as a test case runs it: a fresh data folder, a manual clock and a pristine
// model, sound recorded in place of the device, and the shell once `start` makes it.
// The shell goes first and the environment last, as the app itself ends.
struct AppFixture
{
    std::unique_ptr<TestEnvironment> env = std::make_unique<TestEnvironment>();
    std::unique_ptr<RecordingSoundBackend> sound = std::make_unique<RecordingSoundBackend>();
    std::unique_ptr<Main> shell;

    AppFixture() = default;
    AppFixture(const AppFixture &) = delete;
    AppFixture &operator=(const AppFixture &) = delete;
    ~AppFixture()
    {
        shell.reset();
        sound.reset();
        env.reset();
    }

    // Ends any shell already running, then starts one and lets `settle` ms pass.
    Main &start(const Main::Setup &setup, qint64 settle = 0)
    {
        shell.reset();
        shell = std::make_unique<Main>(setup);
        shell->initMain();
        if (settle > 0)
            env->advance(settle);
        return *shell;
    }
    void stop() { shell.reset(); }

    // A data folder of its own again, as at the start of a case. The old folder is let
    // go before the new one is set: the other way round, the model is left saving to the
    // user's own data folder.
    void freshEnvironment()
    {
        env.reset();
        env = std::make_unique<TestEnvironment>();
    }

    Stage *stage() const { return shell->stage(); }
    GlobalData &model() const { return GlobalData::getInstance(); }
    void advance(qint64 ms) { env->advance(ms); }

    // A press and a release at one spot of the stage, as a finger's tap.
    void tap(QPointF at)
    {
        sendMouse(*stage(), QEvent::GraphicsSceneMousePress, at);
        sendMouse(*stage(), QEvent::GraphicsSceneMouseRelease, at);
    }
    void tap(const QGraphicsItem *item)
    {
        QVERIFY(item);
        tap(item->sceneBoundingRect().center());
    }

    // Closes a tab's results pager with its close button, and waits until it has slid
    // away and been deleted.
    void closePager(TableTab *tab)
    {
        SubDialogResults *pager = tab ? tab->resultsScreen.data() : nullptr;
        QVERIFY(pager);
        auto *close = pager->findByName(QStringLiteral("btn_close"));
        QVERIFY(close);
        emit static_cast<Sprite *>(close)->clicked();
        env->advance(1000);
        deleteDiscarded();
    }
};

// One component on a bare stage, without the shell: the environment of a case, the
// ticker at the app's resting rate, and a stage of the given size (none by default).
struct StageFixture
{
    TestEnvironment env;
    Stage stage;

    explicit StageFixture(QRectF sceneRect = {})
    {
        if (!sceneRect.isNull())
            stage.setSceneRect(sceneRect);
        Ticker::instance().setFrameRate(Main::DEFAULT_FRAMERATE);
    }
    void advance(qint64 ms) { env.advance(ms); }
    // A press and a release at one spot, as a finger's tap.
    void tap(QPointF at)
    {
        sendMouse(stage, QEvent::GraphicsSceneMousePress, at);
        sendMouse(stage, QEvent::GraphicsSceneMouseRelease, at);
    }
};
