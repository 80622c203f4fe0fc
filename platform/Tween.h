#pragma once

#include "platform/Ticker.h"

#include <QColor>
#include <QEasingCurve>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QGraphicsObject;

// Eases by name. Each maps onto a QEasingCurve; "strong" is the quintic ease.
enum class Ease {
    Linear,
    QuadIn, QuadOut, QuadInOut,
    QuartIn, QuartOut, QuartInOut,
    StrongIn, StrongOut, StrongInOut,
    SineIn, SineOut, SineInOut,
    BackIn, BackOut, BackInOut,
    BounceIn, BounceOut, BounceInOut,
};
QEasingCurve easingCurve(Ease ease, double overshoot = 1.70158);

// Glow around the drawn content.
struct Glow
{
    QColor color = Qt::black;
    double alpha = 1;    // 0..1
    double blur = 10;    // pixels
    double strength = 1; // 0..255, multiplies the glow's opacity
};

// What a tween animates. Only the fields that are set are animated.
struct TweenVars
{
    std::optional<double> x, y;
    std::optional<double> alpha;            // also sets visibility: 0 hides
    std::optional<double> scaleX, scaleY;   // Sprite scale on each axis
    std::optional<QPointF> scaleAround;     // keep this point (in the target's own coordinates) fixed while scaling
    std::optional<double> rotation;         // degrees; read back normalised to -180..180
    std::optional<QColor> tint;             // linear tint (1 - a) * c + a * tint
    std::optional<double> tintAmount;       // 0..1; with tint unset, fades the current tint colour
    std::optional<Glow> glow;
    // Quadratic Bezier hops relative to where the target is when the tween starts:
    // pairs of (control, end) offsets in pixels, one pair per hop. Moves x and y.
    QList<QPointF> bezierRelative;

    double delay = 0;                       // seconds; negative counts as 0
    Ease ease = Ease::QuadOut;
    double overshoot = 1.70158;             // for the back eases
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

// A tween of one display object. Tween::to starts it (after its delay) on the frame
// ticker; the object being destroyed kills it. When a tween starts, any other tween
// of the same object already running on one of its properties stops animating those
// properties (a tween left with nothing to animate is killed, without completion).
// A zero duration applies the end values when the tween starts, on the next tick at
// the latest and never inside Tween::to itself.
class Tween
{
public:
    static std::shared_ptr<Tween> to(QGraphicsObject *target, double seconds, TweenVars vars);
    // Sets the values at once (a zero-duration tween that also runs inside this call).
    static void set(QGraphicsObject *target, const TweenVars &vars);
    // Runs fn after `seconds`, on the ticker (a delayed call); a destroyed guard cancels it.
    static Ticker::Id delayedCall(double seconds, std::function<void()> fn, QObject *guard = nullptr);
    static void killTweensOf(QGraphicsObject *target);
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
};

// A sequence of steps, each a tween placed at a time on the sequence's own clock.
// append() places a step after the end of what is already there, plus an offset
// (a negative offset overlaps the step with the previous ones). Nothing runs until
// play(); clear() kills whatever it started and empties it.
class Timeline
{
public:
    Timeline();
    ~Timeline();

    // A tween step; returns its start time on the sequence.
    double append(QGraphicsObject *target, double seconds, TweenVars vars, double offset = 0);
    // A call step at the end (plus the offset).
    double appendCall(std::function<void()> fn, double offset = 0);
    // Appends a whole other sequence (its steps keep their relative times).
    double appendTimeline(const Timeline &other, double offset = 0);
    // Plays every step from the beginning.
    void play();
    void clear();
    double duration() const;
    bool isActive() const;
    bool isEmpty() const;

private:
    struct Step;
    QList<std::shared_ptr<Step>> steps;
    QList<std::shared_ptr<Tween>> started;
    QList<Ticker::Id> calls;
    double end = 0;
};
