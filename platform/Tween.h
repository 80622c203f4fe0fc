#pragma once

#include "platform/DisplayEffect.h" // Glow, ColorTransform
#include "platform/Ticker.h"

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsItem;
class QGraphicsObject;

// Eases by name. Each maps onto a QEasingCurve; "strong" is the quintic ease.
enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    StrongIn,
    StrongOut,
    StrongInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};
QEasingCurve easingCurve(Ease ease, double overshoot = 1.70158);

// What a tween animates. Only the fields that are set are animated.
struct TweenVars
{
    std::optional<double> x, y;
    std::optional<double> alpha;          // also sets visibility: 0 hides
    std::optional<double> scaleX, scaleY; // Sprite scale on each axis
    std::optional<QPointF> scaleAround;   // keep this point (in the target's own coordinates) fixed while scaling
    std::optional<double> rotation;       // degrees; read back normalised to -180..180
    std::optional<QColor> tint;           // linear tint (1 - a) * c + a * tint
    std::optional<double> tintAmount;     // 0..1; with tint unset, fades the current tint colour
    std::optional<Glow> glow;             // from no glow: fades in from alpha 0
    std::optional<ColorTransform> colorTransform;
    // Quadratic Bezier hops relative to where the target is when the tween starts:
    // pairs of (control, end) offsets in pixels, one pair per hop, each hop relative to
    // where the previous one ended. Moves x and y. The hops share the duration equally,
    // and each hop is eased on its own: point B(ease(t)) of its curve at local time t.
    QList<QPointF> bezierRelative;

    double delay = 0; // seconds; negative counts as 0
    Ease ease = Ease::QuadOut;
    double overshoot = 1.70158; // for the back eases
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

// A tween of one display object. Tween::to starts it (after its delay) on the frame
// ticker; the object being destroyed kills it (a null target never runs). When a
// tween starts, it reads its start values, and any other tween of the same object
// already running on one of its properties stops animating those properties (a tween
// left with nothing to animate is killed, without completion). A zero duration
// applies the end values when the tween starts, on the next tick at the latest and
// never inside Tween::to itself. onStart and onComplete run on the ticker.
//
// Starts and ends are taken in time order on the exact times the delays and durations
// give, an end before a start at the same moment, so chained steps hand over cleanly
// however late a frame comes. While a tween runs, frames run at the moving rate (60);
// tweens waiting on their delay cost one wake-up. A hidden object counts as alpha 0.
class Tween
{
public:
    static std::shared_ptr<Tween> to(QGraphicsObject *target, double seconds, TweenVars vars);
    // Sets the values at once (a zero-duration tween that also runs inside this call).
    static void set(QGraphicsObject *target, const TweenVars &vars);
    // Runs fn after `seconds`, on the ticker (a delayed call); a destroyed guard cancels it.
    static Ticker::Id delayedCall(double seconds, std::function<void()> fn, QObject *guard = nullptr);
    static void killTweensOf(QGraphicsObject *target);
    // Brings every tween of `root` and of the items within it to its end at once, as if
    // its time had passed: its end values and completions, none of the frames between.
    static void finishTweensWithin(QGraphicsItem *root);
    static bool isTweening(QGraphicsObject *target);
    // The number of tweens running or waiting on their delay, app-wide.
    static int activeCount();

    void kill();
    bool isActive() const; // running, or waiting on its delay
    double duration() const;
    QGraphicsObject *target() const;

    struct Private;
    std::unique_ptr<Private> d;
    Tween();
    ~Tween();

private:
    friend class Timeline;
    // A call on the tweens' own clock, ordered with tween starts and ends.
    static std::shared_ptr<Tween> call(double seconds, std::function<void()> fn);
};

// A sequence of steps, each a tween placed at a time on the sequence's own clock.
// append() places a step after the end of what is already there, plus an offset
// (a negative offset overlaps the step with the previous ones). Nothing runs until
// play(); clear() kills whatever it started and empties it. A step's own delay counts
// within the sequence (the next appended step follows it). Destroying a sequence kills
// what it started; a copy has the same steps and has not been played. A step whose
// object is gone by play() is skipped.
class Timeline
{
public:
    Timeline();
    ~Timeline();
    Timeline(const Timeline &other);
    Timeline &operator=(const Timeline &other);

    // A tween step; returns its start time on the sequence.
    double append(QGraphicsObject *target, double seconds, TweenVars vars, double offset = 0);
    // A call step at the end (plus the offset).
    double appendCall(std::function<void()> fn, double offset = 0);
    // Appends a whole other sequence (its steps keep their relative times).
    double appendTimeline(const Timeline &other, double offset = 0);
    // Plays every step from the beginning (stopping what an earlier play() started).
    void play();
    void clear();
    double duration() const; // when the last step ends
    bool isActive() const;
    bool isEmpty() const;

private:
    struct Step;
    QList<std::shared_ptr<Step>> steps;
    QList<std::shared_ptr<Tween>> started;
    double end = 0;
};
