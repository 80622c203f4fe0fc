/*
 * Lets the user pick a whole number by dragging, throwing or tapping a horizontal strip of cells.
 * The strip itself lives in a private scene and is never shown directly: its x is the single
 * position that drags, throws and tweens change, and the film in the window follows it and paints
 * pictures of its cells. A press stops any move, frames carry the strip along, and release()
 * chooses a throw, a slide or a step of one. Moves that count as a choice end in complete(), which
 * reads the value back from the strip's position and dispatches it.
 */
#include "classes/ui/ThrowWheel.h"

#include "classes/shell/CustomEvent.h"
#include "platform/DisplayEffect.h"
#include "platform/FlatRect.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

// The window: takes the presses on its area only, clips what it shows to that area and
// reports the pointer's moves while it holds the press.
class ThrowWheel::Window : public Sprite
{
public:
    QRectF area;
    std::function<void(QPointF)> moved;

    QRectF boundingRect() const override { return area; }
    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(area);
        return path;
    }

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (moved)
            moved(event->scenePos());
    }
};

// What the window shows: the strip's pictures, as wide as the strip and moved with it;
// the window clips it.
class ThrowWheel::Film : public QGraphicsItem
{
public:
    // Takes no mouse buttons, so presses go through to the window beneath it.
    explicit Film(ThrowWheel *wheel) : wheel(wheel) { setAcceptedMouseButtons(Qt::NoButton); }
    QRectF boundingRect() const override { return wheel->stripBounds; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        wheel->paintSnapshot(painter);
    }

private:
    ThrowWheel *wheel;
};

// Both ends of the range count as cells: 1 to 10 gives 10. The strip does not exist until
// addedToDisplay, so the driver's setter and other methods that can run earlier check cells first.
ThrowWheel::ThrowWheel(const Setup &s, bool changesFrameRate, double minThrowSeconds)
    : name(s.name), selectorX(s.x), selectorY(s.y), selectorWidth(s.width), selectorHeight(s.height),
      selectorMin(s.min), selectorMax(s.max), selectorDefault(s.defaultValue), selectorClass(s.cellClass),
      selectorTitle(s.title), selectorGlowColor(s.glowColor), selectorCount(s.max - s.min + 1),
      changesFrameRate(changesFrameRate), minThrowSeconds(minThrowSeconds), _value(s.defaultValue)
{
    setName(s.name);
    driver.setSetter([this](double x) {
        if (cells)
            cells->setX(x);
    });
}

ThrowWheel::~ThrowWheel()
{
    if (dragFrameId)
        Ticker::instance().cancel(dragFrameId);
}

Sprite *ThrowWheel::window() const
{
    return view;
}

// Falls back on the window's width until the cells have been built and measured.
double ThrowWheel::pitch() const
{
    return cellPitch > 0 ? cellPitch : selectorWidth;
}

// Higher values lie further right in the strip, so the strip moves left to show them: with
// selectorX 100, a pitch of 60 and a minimum of 1, the value 4 stands at 100 - 3 * 60 = -80.
double ThrowWheel::cellX(int v) const
{
    return selectorX - (v - selectorMin) * pitch();
}

double ThrowWheel::windowWidth(double) const
{
    return selectorWidth;
}

void ThrowWheel::addedToDisplay()
{
    auto *background = new Sprite;
    auto *rect = new FlatRect(0, 0, selectorWidth, selectorHeight, background);
    rect->setBrush(Qt::black);
    rect->setPen(Qt::NoPen);
    rect->setAcceptedMouseButtons(Qt::NoButton);
    addChild(background);
    background->setPos(selectorX, selectorY);
    if (!selectorGlowColor.isEmpty()) {
        QString hex = selectorGlowColor;
        // "0xFF8800" and "FF8800" give the same colour. Text that is not hexadecimal reads as 0,
        // which is black.
        if (hex.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            hex = hex.mid(2);
        DisplayEffect::of(background)->setGlow(Glow{QColor(QRgb(hex.toUInt(nullptr, 16))), 1, 5, 1});
    }

    cells = new Sprite;
    const QSizeF cell = buildCells(cells);
    // The drawn cells stand side by side, so the pitch is one cell's width.
    cellPitch = cell.width();
    cellHeight = cell.height();
    selectorWidth = windowWidth(cell.width());
    // The strip gets a scene of its own so that its cells can be rendered without the rest of the
    // display. Its position there uses the same numbers as the wheel's coordinates. The scene
    // keeps no item index, which would need updating as the strip moves.
    apart = std::make_unique<QGraphicsScene>();
    apart->setItemIndexMethod(QGraphicsScene::NoIndex);
    apart->addItem(cells);
    cells->setPos(selectorX, selectorY);
    // Measured before the film is made, because the film reports these bounds as its own.
    stripBounds = cells->childrenBoundingRect();

    view = new Window;
    view->area = QRectF(0, 0, selectorWidth, cellHeight);
    view->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    addChild(view);
    view->setPos(selectorX, selectorY);
    view->setClickable(true);
    film = new Film(this);
    film->setParentItem(view);
    // The film is a child of the window, so the window's place is subtracted: a strip at -80 with
    // selectorX 100 puts the film at -180. This link makes every change of the strip's x visible,
    // whoever causes it.
    connect(cells, &QGraphicsObject::xChanged, view,
            [this] { film->setPos(cells->x() - selectorX, cells->y() - selectorY); });
    // Only stores the pointer; the strip follows in dragFrame, once per frame.
    view->moved = [this](QPointF at) { pointerX = localX(at); };
    connect(view, &Sprite::pressed, this, &ThrowWheel::press);
    connect(view, &Sprite::released, this, &ThrowWheel::release);

    cells->setX(cellX(_value));
    film->setPos(cells->x() - selectorX, cells->y() - selectorY);
}

// First and last cell the window touches, as indexes from 0. With a pitch and a window of 60 and
// the strip 180 to the left, the window covers 180 to 240 and only cell 3 is in view: nextafter
// keeps the right edge from counting as the start of cell 4. A pitch that is not positive would
// make the division useless, so it gives the whole range.
std::pair<int, int> ThrowWheel::cellsInView() const
{
    const double p = pitch();
    // The window in the strip's coordinates.
    const double left = selectorX - cells->x();
    const double right = left + view->area.width();
    const int last = selectorCount - 1;
    if (!(p > 0) || last < 0)
        return {0, std::max(last, 0)};
    const auto cellAt = [&](double x) { return std::clamp(int(std::floor(x / p)), 0, last); };
    return {cellAt(left), cellAt(std::nextafter(right, left))};
}

void ThrowWheel::takeSnapshot()
{
    if (!cells)
        return;
    const auto [first, last] = cellsInView();
    // Keeps one cell on each side beyond those in view, so a small move back and forth does not
    // render them again. With cells 3 and 4 in view, 2 to 5 are kept and the rest are dropped,
    // which bounds the memory used.
    std::erase_if(snapshots, [&](const Snapshot &s) { return s.cell < first - 1 || s.cell > last + 1; });
    const QTransform onScreen = sceneTransform();
    // Pictures are made at the size they have on the screen, never smaller than the strip's own
    // units, so an enlarged wheel is not blurred.
    const double scale = std::max(1.0, std::max(std::abs(onScreen.m11()), std::abs(onScreen.m22())));
    const double p = pitch();
    for (int k = first; k <= last; ++k) {
        if (std::any_of(snapshots.begin(), snapshots.end(), [&](const Snapshot &s) { return s.cell == k; }))
            continue;
        // A cell's slice of the strip; the end cells take in whatever reaches past them.
        QRectF area(k * p, stripBounds.top(), p, stripBounds.height());
        if (k == 0)
            area.setLeft(std::min(area.left(), stripBounds.left()));
        if (k == selectorCount - 1)
            area.setRight(std::max(area.right(), stripBounds.right()));
        // Sizes are rounded up and at least one pixel, since a painter cannot work on an empty
        // pixmap.
        QPixmap pixmap(
            QSizeF(std::ceil(area.width() * scale), std::ceil(area.height() * scale)).toSize().expandedTo(QSize(1, 1)));
        pixmap.fill(Qt::transparent);
        {
            // Rendered in its own scene, so nothing else on the display shows in the picture.
            QPainter painter(&pixmap);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                                   QPainter::TextAntialiasing);
            apart->render(&painter, QRectF(QPointF(0, 0), pixmap.size()), cells->mapRectToScene(area),
                          Qt::IgnoreAspectRatio);
        }
        // The painter's block has ended by now, so the pixmap is finished before it is copied into
        // the list.
        snapshots.push_back({k, pixmap, area});
    }
}

void ThrowWheel::paintSnapshot(QPainter *painter)
{
    if (!cells)
        return;
    // Pictures are made on demand while painting, so a throw that brings new cells into view needs
    // no extra call.
    takeSnapshot();
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Painted in the strip's coordinates; only what falls inside the window is drawn.
    const QRectF window = view->area.translated(selectorX - cells->x(), selectorY - cells->y());
    for (const Snapshot &s : snapshots) {
        const QRectF shown = s.area & window;
        if (shown.isEmpty())
            continue;
        // Pixels per strip unit of this picture. A cell 60 wide held in 120 pixels gives 2, so a
        // visible part that begins 15 units into the cell is read from pixel 30. Taking it from
        // the real pixmap size also absorbs the rounding up.
        const double sx = s.pixmap.width() / s.area.width();
        const double sy = s.pixmap.height() / s.area.height();
        painter->drawPixmap(shown, s.pixmap,
                            QRectF((shown.left() - s.area.left()) * sx, (shown.top() - s.area.top()) * sy,
                                   shown.width() * sx, shown.height() * sy));
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

// Wheel coordinates, in which the strip's x is counted too; a drag on a scaled wheel therefore
// keeps pace with the pointer.
double ThrowWheel::localX(QPointF scenePos) const
{
    return mapFromScene(scenePos).x();
}

// The strip can be moved by the throw driver or by a tween. Both must stop before something else
// sets its x, or they would go on overwriting it.
void ThrowWheel::stopMoves()
{
    driver.stop();
    if (cells)
        Tween::killTweensOf(cells);
}

void ThrowWheel::setFrameRate(bool fast)
{
    if (!changesFrameRate)
        return;
    Ticker::instance().setMoving(fast);
}

void ThrowWheel::press(QPointF scenePos)
{
    if (!cells)
        return;
    // Has the pictures for the present position ready before the drag begins.
    takeSnapshot();
    // A move stopped here does not complete: it still counts as running, so the tap
    // that follows settles the strip instead of stepping it.
    stopMoves();
    dragging = true;
    startX = pointerX = localX(scenePos);
    // Keeps the strip under the pointer: pressed at 130 with the strip at -80 the offset is 210,
    // so a pointer at 120 puts the strip at -90.
    offset = startX - cells->x();
    tracker.reset(Ticker::instance().now(), cells->x());
    if (dragFrameId)
        Ticker::instance().cancel(dragFrameId);
    dragFrameId = Ticker::instance().addFrameCallback([this] { dragFrame(); }, this);
}

void ThrowWheel::dragFrame()
{
    cells->setX(pointerX - offset);
    tracker.sample(Ticker::instance().now(), cells->x());
}

// Chooses by the distance between press and release: 20 or more throws, 10 up to 20 slides to the
// nearest cell, and less is a tap that steps by one. A tap on a strip that was stopped in motion
// only settles it.
void ThrowWheel::release(QPointF scenePos)
{
    if (!dragging)
        return;
    dragging = false;
    Ticker::instance().cancel(dragFrameId);
    dragFrameId = 0;
    endX = pointerX = localX(scenePos);
    // No frame will follow, so the last stretch of the pointer's way is applied here, before the
    // speed is taken.
    cells->setX(pointerX - offset);
    // A press and release in the same millisecond give speed 0, never a division by zero.
    const double speed = tracker.velocity(Ticker::instance().now(), cells->x());

    // First asks where a throw without limits would end, then holds that to the range and rounds
    // it to a cell. cellX(selectorMax) is the lower bound because the highest value has the
    // smallest x.
    ThrowPhysics::Settings free;
    free.resistance = 100;
    free.minDuration = 0.3;
    free.maxDuration = 10;
    const double predicted = ThrowPhysics(cells->x(), speed, free).end();
    const double target = snap(std::clamp(predicted, cellX(selectorMax), cellX(selectorMin)));

    const double travel = std::abs(startX - endX);
    if (travel >= 20) {
        startThrow(speed, target);
        return;
    }
    if (isThrowing || travel >= 10) {
        slideTo(target, true);
        return;
    }
    // A tap right of the middle goes one value up; one on the middle or left of it goes one down.
    const double middle = selectorX + selectorWidth / 2;
    int next = _value;
    if (endX > middle && _value < selectorMax)
        next = _value + 1;
    else if (endX <= middle && _value > selectorMin)
        next = _value - 1;
    if (next == _value) {
        // At the end of the range a tap changes nothing; the strip only goes back to
        // its cell if the tap nudged it.
        if (cells->x() != cellX(_value))
            slideTo(cellX(_value), false);
        return;
    }
    // Marked as running, so that a press during the step settles the strip instead of stepping
    // again.
    isThrowing = true;
    setFrameRate(true);
    slideTo(cellX(next), true);
}

// With completes set, the slide ends in complete() and so reports a value; without it the strip
// moves silently.
void ThrowWheel::slideTo(double x, bool completes)
{
    TweenVars slide;
    slide.x = x;
    slide.ease = Ease::QuadOut;
    if (completes)
        slide.onComplete = [this] { complete(); };
    Tween::to(cells, 0.25, slide);
}

// Aims the throw at a cell's exact place and allows no overshoot, so it comes to rest on a cell.
void ThrowWheel::startThrow(double speed, double target)
{
    ThrowPhysics::Settings aimed;
    aimed.resistance = 100;
    aimed.minDuration = minThrowSeconds;
    aimed.maxDuration = 10;
    aimed.overshootTolerance = 0;
    isThrowing = true;
    setFrameRate(true);
    driver.start(ThrowPhysics(cells->x(), speed, aimed.aimedAt(target)), [this] { complete(); });
}

// Rounds a strip position to the nearest cell. With the first cell at 100 and a pitch of 60, x 60
// is 40 away, more than half a pitch, and gives 40; x 70 is exactly half away and goes back to
// 100, so a tie takes the lower value.
double ThrowWheel::snap(double x) const
{
    const double p = pitch();
    if (!(p > 0))
        return cellX(selectorMin);
    const double fromFirst = cellX(selectorMin) - x;
    const double whole = std::floor(fromFirst / p);
    const double r = fromFirst - whole * p;
    const double index = r <= p / 2 ? whole : whole + 1;
    return cellX(selectorMin) - index * p;
}

void ThrowWheel::complete()
{
    setFrameRate(false);
    const double p = pitch();
    // Reverses cellX: a strip at -80 with selectorX 100 and a pitch of 60 gives 3, and with a
    // minimum of 1 the value 4. Rounding absorbs small errors in the end position.
    const int index = p > 0 ? int(std::lround((selectorX - cells->x()) / p)) : 0;
    _value = std::clamp(selectorMin + index, selectorMin, selectorMax);
    // Cleared before the event goes out, so a listener finds the wheel at rest.
    isThrowing = false;
    dispatchEvent(CustomEvent::valueSet(name, _value));
}

// Sets the value at once and lets the strip follow without a valueSet event. Before the wheel is
// on the display only the number is stored, and addedToDisplay places the strip by it. The value
// is stored as given, without a check against the range.
void ThrowWheel::setValue(int v)
{
    _value = v;
    if (!cells)
        return;
    stopMoves();
    slideTo(cellX(v), false);
}
