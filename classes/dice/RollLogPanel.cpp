#include "classes/dice/RollLogPanel.h"

#include "classes/dice/RollLogClient.h"
#include "classes/dice/RollLogScroller.h"
#include "classes/dice/RollLogView.h"
#include "classes/shell/Screen.h"
#include "classes/shell/UiArt.h"
#include "platform/Fonts.h"
#include "platform/Picture.h"
#include "platform/TextField.h"
#include "platform/Ticker.h"
#include "platform/Tween.h"

#include <QBrush>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <memory>

// A box that clips what it holds to its rectangle: the log shows as much as its
// height allows, newest lines first.
class ClipBox : public Sprite
{
public:
    explicit ClipBox(QGraphicsItem *parent = nullptr) : Sprite(parent) { setFlag(ItemClipsChildrenToShape); }
    QRectF box;
    void setBox(const QRectF &r)
    {
        prepareGeometryChange();
        box = r;
    }
    QRectF boundingRect() const override { return box; }
    QPainterPath shape() const override
    {
        QPainterPath p;
        p.addRect(box);
        return p;
    }
};

namespace {
// The roll log's frame when the log grows past its drawn panel: the panel's own look,
// as tall as the log needs, so that an enlarged log stays inside a frame.
class LogFrame : public QGraphicsItem
{
public:
    explicit LogFrame(QGraphicsItem *parent) : QGraphicsItem(parent) { setAcceptedMouseButtons(Qt::NoButton); }
    QRectF frame;
    void setFrame(const QRectF &r)
    {
        prepareGeometryChange();
        frame = r;
    }
    QRectF boundingRect() const override { return frame; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF outer = frame.adjusted(1.5, 1.5, -1.5, -1.5);
        painter->setPen(QPen(QColor(0x0c, 0x08, 0x05), 3));
        painter->setBrush(QColor(0x12, 0x0b, 0x07));
        painter->drawRoundedRect(outer, 12, 12);
        QLinearGradient brass(frame.topLeft(), frame.bottomLeft());
        brass.setColorAt(0, QColor(0xf7, 0xe1, 0x9a));
        brass.setColorAt(0.45, QColor(0xc8, 0x97, 0x2f));
        brass.setColorAt(1, QColor(0x6a, 0x45, 0x12));
        painter->setOpacity(0.85);
        painter->setPen(QPen(QBrush(brass), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(frame.adjusted(6, 6, -6, -6), 8, 8);
    }
};

QString drawnClass(RollLogPanel::Kind kind)
{
    switch (kind) {
    case RollLogPanel::Kind::Wide:
        return QStringLiteral("RollLogWide");
    case RollLogPanel::Kind::Big:
        return QStringLiteral("RollLogBig");
    case RollLogPanel::Kind::Small:
        break;
    }
    return QStringLiteral("RollLog");
}
}

RollLogPanel::RollLogPanel(Screen *host, Kind k) : kind(k)
{
    build(host);
}

RollLogPanel::~RollLogPanel()
{
    if (logResize)
        Ticker::instance().cancel(logResize);
}

void RollLogPanel::build(Screen *host)
{
    const bool wide = kind == Kind::Wide;
    rollLog = UiArt::make(drawnClass(kind));
    rollLog->setName(QStringLiteral("rollLog"));
    TextField *drawnLog = rollLog->child<TextField>(QStringLiteral("log"));
    // The drawn field marks where the text starts and how wide it runs; the box that
    // clips the log reaches down to the panel's inner edge, so that it shows as many
    // lines as fit. An enlarged box runs past the drawn panel, inside a frame of its own.
    const QRectF drawnPanel = rollLog->boundingRect() | rollLog->childrenBoundingRect();
    const QRectF panel = drawnPanel.adjusted(12, 12, -12, -12);
    const QRectF inner = drawnLog ? drawnLog->mapRectToParent(drawnLog->boundingRect()) : QRectF();
    const double width = drawnLog && drawnLog->boxWidth() > 0 ? drawnLog->boxWidth() : panel.width();
    const QRectF area = drawnLog ? QRectF(inner.left(), inner.top(), width, panel.bottom() - inner.top()) : panel;
    auto *frameItem = new LogFrame(rollLog);
    logFrame = frameItem;
    logFrame->setZValue(-1); // below the log's box, over the drawn panel
    logFrame->setVisible(false);
    logFrameBase = drawnPanel;
    logBox = new ClipBox;
    logBox->setBox(area);
    logField = new RollLogView;
    logField->setFont(drawnLog ? drawnLog->font().family() : Fonts::body, drawnLog ? drawnLog->font().pixelSize() : 18);
    logField->setColor(drawnLog ? drawnLog->color() : QColor(0xFFFBCF));
    logField->setBoxWidth(area.width());
    // As tall as the log may grow (six times its small height): the box shows part of it.
    logScroller =
        new RollLogScroller(QRectF(area.topLeft(), QSizeF(area.width(), 6 * area.height())), logField, logBox);
    logScroller->setName(QStringLiteral("logScroller"));
    logScroller->setShownHeight(area.height());
    connect(logField, &RollLogView::linkActivated, this, [](const QString &url) { RollLogClient::openLogLink(url); });
    if (drawnLog)
        drawnLog->setVisible(false);
    rollLog->addChild(logBox);
    host->scaleResource(rollLog);
    rollLog->setPos((host->currentStageWidth - rollLog->width()) / 2, (wide ? 60 : 62) * host->scaleFactor);
    host->addChild(rollLog);
    logSmallHeight = area.height();
    // Enlarged, the log is six times its small height, as far as the view leaves room
    // for it above the sub-menu.
    const double room =
        (host->menuY > 0 ? host->menuY : host->currentStageHeight) - 10 * host->scaleFactor - rollLog->y();
    const double roomInPanel = room / std::max(1e-6, rollLog->scaleY());
    const double frameBelowBox = drawnPanel.bottom() - area.bottom();
    if (wide && drawnPanel.bottom() > roomInPanel) {
        // The wide log's drawing is taller than the room above the tab bar: the panel ends
        // above the bar, in the frame's own look at the height there is.
        QRectF frame = drawnPanel;
        frame.setBottom(roomInPanel);
        if (auto *picture = qobject_cast<Picture *>(rollLog)) {
            picture->setArt(nullptr, QRectF());
            picture->setBounds(frame);
        }
        for (QGraphicsItem *child : rollLog->childItems())
            if (auto *layer = qobject_cast<Picture *>(child->toGraphicsObject()); layer && layer->name().isEmpty())
                layer->setVisible(false);
        logFrameBase = frame;
        frameItem->setFrame(frame);
        logFrame->setVisible(true);
        QRectF box = logBox->box;
        box.setBottom(frame.bottom() - frameBelowBox);
        logBox->setBox(box);
        logScroller->setShownHeight(box.height());
        logSmallHeight = box.height();
    }
    logLargeHeight = std::max(logSmallHeight, std::min(6 * logSmallHeight, roomInPanel - area.top() - frameBelowBox));
    rollLog->setAlpha(wide ? 1 : 0);
}

void RollLogPanel::setLogText(const QString &html)
{
    logScroller->showNewest();
    logField->setLog(html);
}

void RollLogPanel::fadeTo(double alpha)
{
    TweenVars vars;
    vars.alpha = alpha;
    Tween::to(rollLog, 0.5, vars);
}

void RollLogPanel::setLogHeight(double height)
{
    QRectF box = logBox->box;
    box.setHeight(height);
    logBox->setBox(box);
    logScroller->setShownHeight(height);
    // The frame shows only while the log runs past the drawn panel.
    QRectF frame = logFrameBase;
    frame.setBottom(
        std::max(logFrameBase.bottom(), box.bottom() + (logFrameBase.bottom() - box.top() - logSmallHeight)));
    static_cast<LogFrame *>(logFrame)->setFrame(frame);
    logFrame->setVisible(frame.height() > logFrameBase.height() + 0.5);
}

void RollLogPanel::resizeLog(double height)
{
    // A resize under way stops here and the new one starts from where it got to, so
    // that quick taps always end at the small or the large size.
    if (logResize)
        Ticker::instance().cancel(logResize);
    logResize = 0;
    const double from = logBox->box.height();
    auto start = std::make_shared<qint64>(Ticker::instance().now());
    QPointer<RollLogPanel> self(this);
    const QEasingCurve ease = easingCurve(Ease::QuadOut);
    logResize = Ticker::instance().addAnimationCallback(
        [self, from, height, start, ease] {
            if (!self)
                return;
            const double t = std::min(1.0, (Ticker::instance().now() - *start) / 400.0);
            self->setLogHeight(from + (height - from) * ease.valueForProgress(t));
            if (t >= 1) {
                Ticker::instance().cancel(self->logResize);
                self->logResize = 0;
            }
        },
        this);
}
