/*
 * Moves the position, opacity, scale, rotation and effects of graphics objects over time, and lays
 * such moves out in sequences. Tween::to and Tween::call hand a pending tween to one engine, which
 * starts, draws and finishes its tweens when the ticker calls it. The engine's list shares
 * ownership, so a tween runs on even if the caller drops the returned pointer. A starting tween
 * takes contested properties from the running ones and only then reads its start values, so the
 * order of events in update() decides where a move begins. A timeline merely records steps;
 * playing it turns them into ordinary delayed tweens.
 */
#include "platform/Tween.h"

#include "platform/AppOwned.h"

#include "platform/DisplayEffect.h"
#include "platform/Sprite.h"

#include <QGraphicsObject>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

QEasingCurve easingCurve(Ease ease, double overshoot)
{
    QEasingCurve::Type type = QEasingCurve::Linear;
    switch (ease) {
    case Ease::Linear:
        type = QEasingCurve::Linear;
        break;
    case Ease::QuadIn:
        type = QEasingCurve::InQuad;
        break;
    case Ease::QuadOut:
        type = QEasingCurve::OutQuad;
        break;
    case Ease::QuadInOut:
        type = QEasingCurve::InOutQuad;
        break;
    case Ease::QuartIn:
        type = QEasingCurve::InQuart;
        break;
    case Ease::QuartOut:
        type = QEasingCurve::OutQuart;
        break;
    case Ease::QuartInOut:
        type = QEasingCurve::InOutQuart;
        break;
    case Ease::StrongIn:
        type = QEasingCurve::InQuint;
        break;
    case Ease::StrongOut:
        type = QEasingCurve::OutQuint;
        break;
    case Ease::StrongInOut:
        type = QEasingCurve::InOutQuint;
        break;
    case Ease::SineIn:
        type = QEasingCurve::InSine;
        break;
    case Ease::SineOut:
        type = QEasingCurve::OutSine;
        break;
    case Ease::SineInOut:
        type = QEasingCurve::InOutSine;
        break;
    case Ease::BackIn:
        type = QEasingCurve::InBack;
        break;
    case Ease::BackOut:
        type = QEasingCurve::OutBack;
        break;
    case Ease::BackInOut:
        type = QEasingCurve::InOutBack;
        break;
    case Ease::BounceIn:
        type = QEasingCurve::InBounce;
        break;
    case Ease::BounceOut:
        type = QEasingCurve::OutBounce;
        break;
    case Ease::BounceInOut:
        type = QEasingCurve::InOutBounce;
        break;
    }
    QEasingCurve curve(type);
    // Only the back curves run past their ends, so only they take the overshoot.
    if (ease == Ease::BackIn || ease == Ease::BackOut || ease == Ease::BackInOut)
        curve.setOvershoot(overshoot);
    return curve;
}

namespace {

// Properties a tween may own; a starting tween takes its own from the others.
enum Prop : unsigned {
    PropX = 1 << 0,
    PropY = 1 << 1,
    PropAlpha = 1 << 2,
    PropScaleX = 1 << 3,
    PropScaleY = 1 << 4,
    PropRotation = 1 << 5,
    PropTint = 1 << 6,
    PropGlow = 1 << 7,
    PropColor = 1 << 8,
};

// Steps placed on a sequence meet in floating-point milliseconds: times this close
// count as the same moment, so a hop that ends as the next begins finishes first.
constexpr double sameMoment = 0.01;

// The mask decides both what a tween takes from others and what it writes, so whatever apply()
// changes must be claimed here.
unsigned propsOf(const TweenVars &v)
{
    unsigned p = 0;
    if (v.x)
        p |= PropX;
    if (v.y)
        p |= PropY;
    // One hop takes two points, a control point and an end; with fewer there is no path. A path
    // claims both axes.
    if (v.bezierRelative.size() >= 2)
        p |= PropX | PropY;
    if (v.alpha)
        p |= PropAlpha;
    if (v.scaleX)
        p |= PropScaleX;
    if (v.scaleY)
        p |= PropScaleY;
    // Holding a point still while scaling means shifting the object, so the tween has to own its
    // position as well.
    if (v.scaleAround && (v.scaleX || v.scaleY))
        p |= PropX | PropY;
    if (v.rotation)
        p |= PropRotation;
    // Colour and amount are mixed together, so either one claims the whole tint.
    if (v.tint || v.tintAmount)
        p |= PropTint;
    if (v.glow)
        p |= PropGlow;
    if (v.colorTransform)
        p |= PropColor;
    return p;
}

// Brings an angle into -180 to 180, both ends included: 270 becomes -90, and -190 becomes 170.
double normalisedAngle(double degrees)
{
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r < -180)
        r += 360;
    return r;
}

double mix(double a, double b, double e)
{
    return a + (b - a) * e;
}

// The back curves take e outside 0 to 1, hence the clamp on each channel. The alpha of both
// colours is ignored.
QColor mixColor(const QColor &a, const QColor &b, double e)
{
    auto ch = [e](int x, int y) { return std::clamp(int(std::lround(mix(x, y, e))), 0, 255); };
    return QColor(ch(a.red(), b.red()), ch(a.green(), b.green()), ch(a.blue(), b.blue()));
}

// Offset from the tween's start at raw progress u: hops share the time equally, and
// each is its own quadratic curve from where the previous one ended, eased on its own.
QPointF bezierAt(const QList<QPointF> &pts, double u, const QEasingCurve &curve)
{
    // Four points make two hops. At u = 0.75, along is 1.5: the second hop, halfway through,
    // starting from pts[1].
    const int hops = int(pts.size() / 2);
    const double along = u * hops;
    // At u = 1 along equals the number of hops; the clamp stays on the last hop, with local at 1.
    const int i = std::clamp(int(std::floor(along)), 0, hops - 1);
    const double local = std::clamp(along - i, 0.0, 1.0);
    QPointF from(0, 0);
    // Each end point is relative to the end of the hop before, so the earlier ends add up to this
    // hop's start.
    for (int k = 0; k < i; ++k)
        from += pts[2 * k + 1];
    const double t = local >= 1 ? 1.0 : curve.valueForProgress(local);
    // The quadratic curve's first term is missing because each hop starts at zero in its own
    // coordinates.
    return from + 2 * (1 - t) * t * pts[2 * i] + t * t * pts[2 * i + 1];
}

} // namespace

struct Tween::Private
{
    enum class State { Pending, Running, Done };

    QPointer<QGraphicsObject> target;
    Sprite *sprite = nullptr; // the target as a Sprite, valid while target is
    // A call has no target and no properties; it lives by its callbacks alone.
    bool isCall = false;
    TweenVars vars;
    QEasingCurve curve;
    double startMs = 0;
    double durationMs = 0;
    quint64 seq = 0;
    // Done until it is armed, so a tween made for a null target counts as finished from the
    // beginning.
    State state = State::Done;
    // What the tween still owns. Later tweens clear bits as they claim them, and apply() writes
    // only the bits that are left.
    unsigned props = 0;

    // Values read when the tween starts.
    QPointF pos0;
    QPointF fixed0; // the scaleAround point, in the parent's coordinates
    double alpha0 = 1, scaleX0 = 1, scaleY0 = 1, rotation0 = 0;
    // The tint is mixed as amount and amount * colour, so the drawn result moves linearly.
    double tintAmount0 = 0, tintAmount1 = 0;
    double tintPart0[3] = {0, 0, 0}, tintPart1[3] = {0, 0, 0};
    QColor tintColor1 = Qt::white;
    Glow glow0;
    ColorTransform color0;

    double endMs() const { return startMs + durationMs; }
    // A tween whose target was destroyed is dead at once, whatever its state still says.
    bool alive() const { return state != State::Done && (isCall || target); }
    bool live(State s) const { return state == s && alive(); }

    void readStart();
    void apply(double u);
};

// Needs a live target and must run after takeOver(), which first moves the object to where the
// older tweens should have it.
void Tween::Private::readStart()
{
    QGraphicsObject *o = target;
    sprite = qobject_cast<Sprite *>(o);
    pos0 = o->pos();
    // A hidden object counts as fully transparent, so fading it in starts from nothing.
    alpha0 = o->isVisibleTo(o->parentItem()) ? o->opacity() : 0.0;
    // A plain graphics object has a single scale, which then stands for both axes.
    scaleX0 = sprite ? sprite->scaleX() : o->scale();
    scaleY0 = sprite ? sprite->scaleY() : o->scale();
    rotation0 = sprite ? sprite->rotationDeg() : normalisedAngle(o->rotation());
    if (vars.scaleAround)
        fixed0 = o->mapToParent(*vars.scaleAround);

    const DisplayEffect *effect = DisplayEffect::find(o);
    if (props & PropTint) {
        tintAmount0 = effect ? effect->tintAmount() : 0.0;
        const QColor c0 = effect ? effect->tintColor() : QColor(Qt::white);
        tintColor1 = vars.tint.value_or(c0);
        // A colour without an amount goes to full tint; an amount without a colour keeps the
        // present colour.
        tintAmount1 = std::clamp(vars.tintAmount.value_or(vars.tint ? 1.0 : tintAmount0), 0.0, 1.0);
        const double rgb0[3] = {double(c0.red()), double(c0.green()), double(c0.blue())};
        const double rgb1[3] = {double(tintColor1.red()), double(tintColor1.green()), double(tintColor1.blue())};
        for (int c = 0; c < 3; ++c) {
            tintPart0[c] = tintAmount0 * rgb0[c];
            tintPart1[c] = tintAmount1 * rgb1[c];
        }
    }
    if (props & PropGlow) {
        if (effect && effect->glow()) {
            glow0 = *effect->glow();
        } else {
            // Without a glow to start from, the wanted glow fades in from alpha 0, its colour and
            // size unchanged on the way.
            glow0 = *vars.glow;
            glow0.alpha = 0;
        }
    }
    if (props & PropColor)
        color0 = effect ? effect->colorTransform() : ColorTransform();
}

// Takes raw time progress from 0 to 1 and does the easing itself. It computes from the stored
// start values and never from the last frame, so skipped frames leave no error behind.
void Tween::Private::apply(double u)
{
    QGraphicsObject *o = target;
    if (!o)
        return;
    // The end is set to exactly 1, so the final values do not hang on the curve's rounding.
    const double e = u >= 1 ? 1.0 : curve.valueForProgress(u);
    auto at = [e](double from, double to) { return mix(from, to, e); };

    // Scale and rotation first: keeping a point fixed needs the new transform.
    if (props & PropScaleX) {
        const double v = at(scaleX0, *vars.scaleX);
        sprite ? sprite->setScaleX(v) : o->setScale(v);
    }
    if (props & PropScaleY) {
        const double v = at(scaleY0, *vars.scaleY);
        if (sprite)
            sprite->setScaleY(v);
        else if (!(props & PropScaleX))
            o->setScale(v); // one uniform scale: x wins when both are asked for
    }
    if (props & PropRotation) {
        const double v = at(rotation0, *vars.rotation);
        sprite ? sprite->setRotationDeg(v) : o->setRotation(normalisedAngle(v));
    }
    if (props & (PropX | PropY)) {
        QPointF base = pos0;
        if (vars.bezierRelative.size() >= 2) {
            // Gets the raw progress, not the eased one, since each hop is eased separately.
            base = pos0 + bezierAt(vars.bezierRelative, u, curve);
        } else {
            if (vars.x)
                base.rx() = at(pos0.x(), *vars.x);
            if (vars.y)
                base.ry() = at(pos0.y(), *vars.y);
        }
        if (vars.scaleAround && (vars.scaleX || vars.scaleY)) {
            // The point stays where it was, carried along by any move of the tween.
            const QPointF want = fixed0 + (base - pos0);
            // The new scale is already set, so the mapped point less the position is the point's
            // present distance from it. With the transform origin at 0, a point at (10, 0) on an
            // object at 0 that has grown to scale 2 lies 20 away; staying at 10 puts the object at
            // -10.
            base = want - (o->mapToParent(*vars.scaleAround) - o->pos());
        }
        // Begins from the present position, so an axis that another tween has taken over keeps
        // that tween's value.
        QPointF pos = o->pos();
        if (props & PropX)
            pos.rx() = base.x();
        if (props & PropY)
            pos.ry() = base.y();
        if (pos != o->pos())
            o->setPos(pos);
    }
    if (props & PropAlpha) {
        const double a = std::clamp(at(alpha0, *vars.alpha), 0.0, 1.0);
        if (sprite) {
            sprite->setAlpha(a);
        } else {
            o->setOpacity(a);
            // Hidden at zero, matching readStart(), which reads a hidden object as transparent.
            o->setVisible(a > 0);
        }
    }
    if (props & (PropTint | PropGlow | PropColor)) {
        DisplayEffect *effect = DisplayEffect::find(o);
        if (props & PropTint) {
            const double amount = std::clamp(at(tintAmount0, tintAmount1), 0.0, 1.0);
            QColor color = tintColor1;
            if (amount > 0) {
                auto ch = [&](int c) {
                    // Dividing by the amount recovers the plain colour. From no tint to full red,
                    // the halfway red part is 127.5 and the amount 0.5, which gives 255: the tint
                    // is pure red all the way and never passes through white.
                    return std::clamp(int(std::lround(at(tintPart0[c], tintPart1[c]) / amount)), 0, 255);
                };
                color = QColor(ch(0), ch(1), ch(2));
            }
            // An object without an effect is left alone until there is something to show. An
            // existing effect is written even at amount 0, or its last tint would stay.
            if (effect || amount > 0)
                (effect = DisplayEffect::of(o))->setTint(color, amount);
        }
        if (props & PropGlow) {
            const Glow &g1 = *vars.glow;
            Glow g = g1;
            if (u < 1) {
                g.color = mixColor(glow0.color, g1.color, e);
                g.alpha = std::max(0.0, at(glow0.alpha, g1.alpha));
                g.blur = std::max(0.0, at(glow0.blur, g1.blur));
                g.strength = std::max(0.0, at(glow0.strength, g1.strength));
            }
            if (effect || (g.alpha > 0 && g.strength > 0))
                (effect = DisplayEffect::of(o))->setGlow(g);
        }
        if (props & PropColor) {
            const ColorTransform &c1 = *vars.colorTransform;
            // Starts from the wanted transform, so the last frame sets it exactly instead of a
            // mixed value.
            ColorTransform c = c1;
            if (u < 1) {
                c.redMultiplier = at(color0.redMultiplier, c1.redMultiplier);
                c.greenMultiplier = at(color0.greenMultiplier, c1.greenMultiplier);
                c.blueMultiplier = at(color0.blueMultiplier, c1.blueMultiplier);
                c.alphaMultiplier = at(color0.alphaMultiplier, c1.alphaMultiplier);
                c.redOffset = at(color0.redOffset, c1.redOffset);
                c.greenOffset = at(color0.greenOffset, c1.greenOffset);
                c.blueOffset = at(color0.blueOffset, c1.blueOffset);
                c.alphaOffset = at(color0.alphaOffset, c1.alphaOffset);
            }
            if (effect || !c.isIdentity())
                DisplayEffect::of(o)->setColorTransform(c);
        }
    }
}

namespace {

// Every tween of the app, on one clock. Starts and ends are taken in time order
// (an end before a start at the same moment), then every running tween is drawn.
// While a tween runs it holds an animation callback on the ticker (frames at the
// moving rate); while tweens only wait on their delay, one wake-up is pending for
// the earliest; otherwise it holds nothing.
class Engine
{
public:
    static Engine &instance()
    {
        return appOwned<Engine>([] { return new Engine; });
    }

    // The ticker may outlive the engine at the app's end.
    ~Engine()
    {
        // The connection has no receiver object and its function holds this engine, so it would
        // not end by itself. The ticker's callbacks hold the engine too and are cancelled for the
        // same reason.
        QObject::disconnect(clearing);
        if (Ticker *ticker = AppOwned<Ticker>::existing()) {
            ticker->cancel(frameId);
            ticker->cancel(wakeId);
        }
    }

    std::vector<std::shared_ptr<Tween>> tweens;

    void add(std::shared_ptr<Tween> tween)
    {
        tweens.push_back(std::move(tween));
        // Nothing starts here: even a tween without delay waits for the wake-up requested now, or
        // for the update in progress to reach it.
        settle();
    }

    // After a change from outside: drop what is finished and fix the ticker's work.
    void settle()
    {
        // Purging now would shift the list while update() walks it by index.
        if (depth > 0)
            return; // the update in progress settles when it ends
        purge();
        reschedule();
    }

    void update();
    void takeOver(const Tween::Private &starting);
    void start(Tween::Private &p);
    void finish(Tween::Private &p);

private:
    Engine()
    {
        clearing = QObject::connect(&Ticker::instance(), &Ticker::cleared, [this] { clearAll(); });
    }

    QMetaObject::Connection clearing;

    void purge();
    void reschedule();
    void clearAll();

public:
    quint64 nextSeq = 1; // creation order: ties between starts go to the older

private:
    Ticker::Id frameId = 0;
    Ticker::Id wakeId = 0;
    // Means something only while wakeId is set.
    qint64 wakeAt = -1;
    // Above zero while update() is on the stack.
    int depth = 0;
};

void Engine::takeOver(const Tween::Private &starting)
{
    if (!starting.props)
        return;
    for (const auto &tween : tweens) {
        Tween::Private &other = *tween->d;
        // Pending tweens are left alone. A conflict is settled when a tween starts, not when it is
        // made, so a waiting tween can still take the property back later.
        if (&other == &starting || !other.live(Tween::Private::State::Running) || other.target != starting.target)
            continue;
        if (!(other.props & starting.props))
            continue;
        // Bring it to the moment of the takeover (frames lag behind the exact start),
        // so the newcomer reads its start values where the old tween had them.
        if (other.durationMs > 0)
            other.apply(std::clamp((starting.startMs - other.startMs) / other.durationMs, 0.0, 1.0));
        // If the old tween moves x and alpha and the new one wants x, the old one goes on with
        // alpha alone and still completes.
        other.props &= ~starting.props;
        if (!other.props)
            other.state = Tween::Private::State::Done; // nothing left: killed, no completion
    }
}

void Engine::start(Tween::Private &p)
{
    p.state = Tween::Private::State::Running;
    if (!p.isCall) {
        takeOver(p);
        p.readStart();
    }
    if (p.vars.onStart) {
        // Run from a copy, so the function outlives whatever the callback does to the tween.
        const auto fn = p.vars.onStart;
        fn();
    }
}

// The final values are written and the state is Done before the completion runs, so the callback
// sees the object at rest and the tween inactive, and a tween it starts has nothing to take from
// this one.
void Engine::finish(Tween::Private &p)
{
    if (!p.isCall)
        p.apply(1.0);
    p.state = Tween::Private::State::Done;
    if (p.vars.onComplete) {
        const auto fn = p.vars.onComplete;
        fn();
    }
}

void Engine::update()
{
    using State = Tween::Private::State;
    ++depth;
    const double now = double(Ticker::instance().now());
    // Handles one event per round and then searches again, because a callback may add, kill or
    // take over tweens. After a late frame, a tween whose start and end have both passed is
    // started and finished here, in its place among the others.
    for (;;) {
        int best = -1;
        double bestTime = 0;
        int bestKind = 0; // 0: an end, 1: a start
        quint64 bestSeq = 0;
        for (size_t i = 0; i < tweens.size(); ++i) {
            const Tween::Private &p = *tweens[i]->d;
            if (!p.alive())
                continue;
            const int kind = p.state == State::Pending ? 1 : 0;
            const double t = kind ? p.startMs : p.endMs();
            if (t > now + sameMoment)
                continue;
            // Within the tolerance the kind outweighs the time: an end at 500 goes before a start
            // at 499.995, and the next hop then reads the finished position.
            const bool better =
                best < 0 || t < bestTime - sameMoment ||
                (std::abs(t - bestTime) <= sameMoment && (kind < bestKind || (kind == bestKind && p.seq < bestSeq)));
            if (better) {
                best = int(i);
                bestTime = t;
                bestKind = kind;
                bestSeq = p.seq;
            }
        }
        if (best < 0)
            break;
        // The shared pointer also keeps the tween alive through its own callbacks.
        const std::shared_ptr<Tween> tween = tweens[size_t(best)]; // callbacks may add tweens
        if (bestKind)
            start(*tween->d);
        else
            finish(*tween->d);
    }
    for (size_t i = 0; i < tweens.size(); ++i) {
        Tween::Private &p = *tweens[i]->d;
        // Progress comes from the clock and not from a frame count, so slow frames make a move
        // coarser but not longer. Zero durations are left out because they would divide by zero.
        if (p.live(State::Running) && !p.isCall && p.durationMs > 0)
            p.apply(std::clamp((now - p.startMs) / p.durationMs, 0.0, 1.0));
    }
    // Must come before settle(), which does nothing while an update is counted.
    --depth;
    settle();
}

void Engine::purge()
{
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(),
                                [](const std::shared_ptr<Tween> &t) {
                                    // A tween that lost its target ends here, without its
                                    // completion.
                                    if (!t->d->alive())
                                        t->d->state = Tween::Private::State::Done;
                                    return t->d->state == Tween::Private::State::Done;
                                }),
                 tweens.end());
}

void Engine::reschedule()
{
    Ticker &ticker = Ticker::instance();
    bool running = false;
    double first = std::numeric_limits<double>::infinity();
    for (const auto &tween : tweens) {
        const Tween::Private &p = *tween->d;
        if (p.state == Tween::Private::State::Running)
            running = true;
        else if (p.state == Tween::Private::State::Pending)
            first = std::min(first, p.startMs);
    }
    // The ticker may have dropped the callback on its own, and a stale id would keep a new one
    // from being added.
    if (frameId && !ticker.isPending(frameId))
        frameId = 0;
    if (running && !frameId)
        frameId = ticker.addAnimationCallback([this] { update(); });
    else if (!running && frameId) {
        ticker.cancel(frameId);
        frameId = 0;
    }

    if (wakeId && !ticker.isPending(wakeId))
        wakeId = 0;
    if (std::isinf(first)) {
        if (wakeId)
            ticker.cancel(wakeId);
        wakeId = 0;
        return;
    }
    const qint64 now = ticker.now();
    // Rounded up, because waking before the start would find nothing due. The tolerance comes off
    // first, so a start at 500.004 wakes at 500 and not at 501.
    const qint64 due = std::max(now, qint64(std::ceil(first - sameMoment)));
    if (wakeId && wakeAt == due)
        return;
    if (wakeId)
        ticker.cancel(wakeId);
    wakeAt = due;
    wakeId = ticker.callLater(double(due - now) / 1000.0, [this] {
        // The wake-up is spent, so update() must be free to ask for the next one.
        wakeId = 0;
        update();
    });
}

void Engine::clearAll()
{
    // The ticker has already dropped our callback and wake-up.
    frameId = 0;
    wakeId = 0;
    for (const auto &tween : tweens)
        tween->d->state = Tween::Private::State::Done;
    if (depth == 0)
        tweens.clear();
}

} // namespace

Tween::Tween() : d(std::make_unique<Private>())
{
}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::to(QGraphicsObject *target, double seconds, TweenVars vars)
{
    auto tween = std::make_shared<Tween>();
    // The caller still gets a tween object to hold, never a null pointer.
    if (!target)
        return tween; // never runs
    Private &p = *tween->d;
    p.target = target;
    p.props = propsOf(vars);
    // Everything needed from vars is read before they are moved into the tween below.
    p.curve = easingCurve(vars.ease, vars.overshoot);
    p.durationMs = std::max(0.0, seconds * 1000.0);
    // The start is a fixed moment and progress counts from it, even if the first frame comes
    // later. At clock time 1000, a delay of 0.25 starts at 1250.
    p.startMs = double(Ticker::instance().now()) + std::max(0.0, vars.delay) * 1000.0;
    p.vars = std::move(vars);
    p.seq = Engine::instance().nextSeq++;
    p.state = Private::State::Pending;
    Engine::instance().add(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::call(double seconds, std::function<void()> fn)
{
    TweenVars vars;
    vars.delay = seconds;
    // A call has no duration, so the update that starts it also ends it, and the function runs as
    // its completion.
    vars.onComplete = std::move(fn);
    auto tween = std::make_shared<Tween>();
    Private &p = *tween->d;
    p.isCall = true;
    p.startMs = double(Ticker::instance().now()) + std::max(0.0, seconds) * 1000.0;
    p.vars = std::move(vars);
    p.seq = Engine::instance().nextSeq++;
    p.state = Private::State::Pending;
    Engine::instance().add(tween);
    return tween;
}

// Starts and finishes a local tween on the spot, with both callbacks and without joining the
// engine's list. Running tweens lose the properties it sets, so they cannot move them away again.
void Tween::set(QGraphicsObject *target, const TweenVars &vars)
{
    if (!target)
        return;
    Tween tween;
    Private &p = *tween.d;
    p.target = target;
    p.vars = vars;
    p.props = propsOf(vars);
    p.startMs = double(Ticker::instance().now());
    Engine &engine = Engine::instance();
    engine.start(p);
    // The start callback may destroy the target, and then there is nothing to finish.
    if (p.alive())
        engine.finish(p);
    engine.settle();
}

Ticker::Id Tween::delayedCall(double seconds, std::function<void()> fn, QObject *guard)
{
    return Ticker::instance().callLater(seconds, std::move(fn), guard);
}

// Running and waiting tweens stop where the last frame left the object, without completions. Plain
// calls go on.
void Tween::killTweensOf(QGraphicsObject *target)
{
    if (!target)
        return;
    Engine &engine = Engine::instance();
    for (const auto &tween : engine.tweens)
        if (!tween->d->isCall && tween->d->target == target)
            tween->d->state = Private::State::Done;
    engine.settle();
}

void Tween::finishTweensWithin(QGraphicsItem *root)
{
    if (!root)
        return;
    Engine &engine = Engine::instance();
    // A completion may start further tweens on the same items: those end too, within a
    // bound, in case some chain goes on for ever.
    for (int round = 0; round < 16; ++round) {
        // Completions may change the engine's list, so the round works from its own pointers.
        std::vector<std::shared_ptr<Tween>> within;
        for (const auto &tween : engine.tweens) {
            const Private &p = *tween->d;
            if (!p.isCall && p.alive() && (p.target == root || root->isAncestorOf(p.target)))
                within.push_back(tween);
        }
        if (within.empty())
            break;
        for (const auto &tween : within) {
            Private &p = *tween->d;
            // Skips the rest of the delay but not the start, which takes over properties and reads
            // the start values.
            if (p.live(Private::State::Pending))
                engine.start(p);
            if (p.alive())
                engine.finish(p);
        }
    }
    engine.settle();
}

bool Tween::isTweening(QGraphicsObject *target)
{
    if (!target)
        return false;
    for (const auto &tween : Engine::instance().tweens)
        if (!tween->d->isCall && tween->d->alive() && tween->d->target == target)
            return true;
    return false;
}

// Counts tweens still waiting on their delay too.
int Tween::activeCount()
{
    int n = 0;
    for (const auto &tween : Engine::instance().tweens)
        if (!tween->d->isCall && tween->d->alive())
            ++n;
    return n;
}

// Leaves the object as it is and runs no completion. Killing a finished tween does nothing.
void Tween::kill()
{
    if (d->state == Private::State::Done)
        return;
    d->state = Private::State::Done;
    Engine::instance().settle();
}

bool Tween::isActive() const
{
    return d->alive();
}

double Tween::duration() const
{
    return d->durationMs / 1000.0;
}

QGraphicsObject *Tween::target() const
{
    return d->target;
}

// Times are in seconds from the start of the timeline, and a delay in vars comes on top of them.
// The step does not keep its target alive.
struct Timeline::Step
{
    QPointer<QGraphicsObject> target;
    double at = 0;
    double seconds = 0;
    TweenVars vars;
    bool isCall = false;
    std::function<void()> call;
};

Timeline::Timeline() = default;

// The timeline stops what it started, so it has to outlive its own run.
Timeline::~Timeline()
{
    for (const auto &tween : started)
        tween->kill();
}

// Steps are copied one by one, so the two timelines share none. Running tweens stay with the
// original and the copy is not playing.
Timeline::Timeline(const Timeline &other) : end(other.end)
{
    for (const auto &step : other.steps)
        steps.push_back(std::make_shared<Step>(*step));
}

Timeline &Timeline::operator=(const Timeline &other)
{
    // Assigning a timeline to itself would otherwise clear the steps about to be copied.
    if (this != &other) {
        clear();
        for (const auto &step : other.steps)
            steps.push_back(std::make_shared<Step>(*step));
        end = other.end;
    }
    return *this;
}

// The offset counts from the present end, and a negative one overlaps. With the end at 1.0, an
// offset of -0.25 and 0.5 seconds, the step starts at 0.75 and the end becomes 1.25. A step that
// fits inside leaves the end alone.
double Timeline::append(QGraphicsObject *target, double seconds, TweenVars vars, double offset)
{
    auto step = std::make_shared<Step>();
    step->target = target;
    step->at = std::max(0.0, end + offset);
    step->seconds = std::max(0.0, seconds);
    end = std::max(end, step->at + std::max(0.0, vars.delay) + step->seconds);
    step->vars = std::move(vars);
    steps.push_back(step);
    return step->at;
}

double Timeline::appendCall(std::function<void()> fn, double offset)
{
    auto step = std::make_shared<Step>();
    step->at = std::max(0.0, end + offset);
    step->isCall = true;
    step->call = std::move(fn);
    end = std::max(end, step->at);
    steps.push_back(step);
    return step->at;
}

// The steps are copied, so later changes to the other timeline do not reach this one. Appending a
// timeline of 2 seconds to itself puts the copies at 2 and the end at 4.
double Timeline::appendTimeline(const Timeline &other, double offset)
{
    const double base = std::max(0.0, end + offset);
    const QList<std::shared_ptr<Step>> theirs = other.steps; // other may be this
    for (const auto &step : theirs) {
        auto copy = std::make_shared<Step>(*step);
        copy->at += base;
        steps.push_back(copy);
    }
    end = std::max(end, base + other.end);
    return base;
}

// Restarts from the beginning after killing the last run. Tweens are made in the order the steps
// were added, which also decides between steps that start at the same moment.
void Timeline::play()
{
    for (const auto &tween : started)
        tween->kill();
    started.clear();
    for (const auto &step : steps) {
        if (step->isCall) {
            started.push_back(Tween::call(
                step->at, step->call ? step->call : [] {}));
        } else if (step->target) {
            // Works on a copy, so the recorded delay stays as it was for the next play.
            TweenVars vars = step->vars;
            vars.delay = step->at + std::max(0.0, vars.delay);
            started.push_back(Tween::to(step->target, step->seconds, std::move(vars)));
        }
    }
}

void Timeline::clear()
{
    for (const auto &tween : started)
        tween->kill();
    started.clear();
    steps.clear();
    end = 0;
}

double Timeline::duration() const
{
    return end;
}

// Looks only at tweens made by play(), so a timeline that was filled but not played is inactive.
bool Timeline::isActive() const
{
    return std::any_of(started.begin(), started.end(), [](const auto &t) { return t->isActive(); });
}

bool Timeline::isEmpty() const
{
    return steps.isEmpty();
}
