#pragma once

#include "platform/Sprite.h"
#include "platform/ThrowDriver.h"
#include "platform/ThrowPhysics.h"
#include "platform/Ticker.h"

#include <QPixmap>

#include <memory>
#include <vector>

class QGraphicsScene;

// What the number and picture wheels share: a strip of cells one window wide, seen
// through a window one cell wide. The strip is dragged, thrown (it always comes to rest
// squarely on a cell of the range) or stepped by a tap on either half of the window.
// Every completed move raises "<name>_valueSet" {target: name, value: the value} on the
// widget; writing value slides the strip there silently.
class ThrowWheel : public Sprite
{
    Q_OBJECT

public:
    ~ThrowWheel() override;

    int value() const { return _value; }
    // Sets the value at once and slides the strip there over 0.25 s; no event and no
    // change of frame rate. It replaces any move that runs.
    void setValue(int v);

    // The strip's x at which the cell of value v stands in the window.
    double cellX(int v) const;
    // The cell pitch: one drawn cell's width (the cells stand side by side).
    double pitch() const;
    // The strip of cells (moved on x) and the window that shows it.
    Sprite *strip() const { return cells; }
    Sprite *window() const;
    // The window shows pictures of the cells in view, made when the wheel is first
    // drawn or pressed and let go once their cells have passed: a wheel on a tab
    // nobody opens holds none, one at rest only those of its cell.
    bool hasSnapshot() const { return !snapshots.empty(); }

protected:
    struct Setup
    {
        QString name;
        double x = 0;
        double y = 0;
        double width = 175;
        double height = 175;
        int min = 0;
        int max = 0;
        int defaultValue = 0;
        QString cellClass;
        QString title;
        QString glowColor;
    };
    // changesFrameRate: throws and steps run at the fast rate, and every completion
    // puts the default back. minThrowSeconds: the least duration of a throw.
    ThrowWheel(const Setup &setup, bool changesFrameRate, double minThrowSeconds);

    void addedToDisplay() override;
    // Fills the strip, cell k (value selectorMin + k) at k x the cell's width, and
    // gives the drawn cell's size.
    virtual QSizeF buildCells(Sprite *strip) = 0;
    // The window's width once the cells are built.
    virtual double windowWidth(double cellWidth) const;

    QString name;
    double selectorX;
    double selectorY;
    double selectorWidth;
    double selectorHeight;
    int selectorMin;
    int selectorMax;
    int selectorDefault;
    QString selectorClass;
    QString selectorTitle;
    QString selectorGlowColor;
    int selectorCount;

private:
    class Window;
    class Film;

    void press(QPointF scenePos);
    void release(QPointF scenePos);
    void dragFrame();
    void stopMoves();
    void slideTo(double x, bool completes);
    void startThrow(double speed, double target);
    void complete();
    void setFrameRate(bool fast);
    // The nearest cell's x; exactly half a cell goes toward the first cell.
    double snap(double x) const;
    double localX(QPointF scenePos) const;
    struct Snapshot
    {
        int cell = 0;
        QPixmap pixmap;
        QRectF area; // in the strip's coordinates
    };
    // The first and last cell the window shows now.
    std::pair<int, int> cellsInView() const;
    // Pictures of the cells in view and their neighbours, made as needed; the others
    // are let go.
    void takeSnapshot();
    void paintSnapshot(QPainter *painter);

    bool changesFrameRate;
    double minThrowSeconds;

    // The strip stays apart from the display, in a scene of its own, so that it can
    // be rendered whenever the window first needs its picture, even while the
    // display itself is being painted.
    std::unique_ptr<QGraphicsScene> apart;
    Sprite *cells = nullptr;
    Window *view = nullptr;
    Film *film = nullptr;
    std::vector<Snapshot> snapshots;
    QRectF stripBounds; // of every cell, in the strip's coordinates
    double cellHeight = 0;
    double cellPitch = 0;

    int _value;
    double startX = 0;
    double endX = 0;
    double offset = 0;
    double pointerX = 0;
    bool dragging = false;
    bool isThrowing = false;
    ThrowPhysics::VelocityTracker tracker;
    ThrowDriver driver;
    Ticker::Id dragFrameId = 0;
};
