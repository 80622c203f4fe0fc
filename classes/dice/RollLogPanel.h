#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

class QGraphicsItem;
class RollLogScroller;
class RollLogView;
class Screen;
class Sprite;

// The roll log in its drawn panel, as both dice screens show it: on the first view over
// the dice, small or enlarged; on the second view as its whole "log" page. The panel
// draws and scrolls the log and changes its size; when it shows, and what it shows, is
// the screen's to say.
class RollLogPanel : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        Small, // the first view in portrait
        Big,   // the first view beside the second
        Wide,  // the second view
    };

    // Builds the panel on `host`, centred across it near its top: transparent on the
    // first view, opaque on the second.
    RollLogPanel(Screen *host, Kind kind);
    ~RollLogPanel() override;

    const Kind kind;
    Sprite *rollLog = nullptr;              // the drawn panel, named "rollLog"
    RollLogView *logField = nullptr;        // its `log` text
    RollLogScroller *logScroller = nullptr; // drags, flicks and wheels the log
    // The frame drawn around the log while it runs past its drawn panel.
    QGraphicsItem *logFrame = nullptr;
    // The log's heights within its panel: small, and enlarged by the size icon.
    double logSmallHeight = 0;
    double logLargeHeight = 0;

    // A new text shows from its newest line, wherever the log was scrolled to.
    void setLogText(const QString &html);
    // The panel's fade, in the half second every fade of the log takes.
    void fadeTo(double alpha);
    // Eases the shown height to `height`; a change under way goes on from where it got to.
    void resizeLog(double height);

private:
    void build(Screen *host);
    void setLogHeight(double height);

    class ClipBox *logBox = nullptr;
    QRectF logFrameBase;   // the drawn panel's bounds
    quint64 logResize = 0; // the size change under way
};
