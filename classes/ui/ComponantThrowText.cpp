/*
 * Shows a long text on a draggable strip, with its first line set as a centred heading unless the
 * text is inline. The scroller, field and optional panel are made when the sprite joins the
 * display; until then the position and height queries return 0. The heading size also tells the
 * markup step whether to split off a heading, 0 meaning none.
 */
#include "classes/ui/ComponantThrowText.h"

#include "classes/shell/UiArt.h"
#include "classes/ui/ThrowScroller.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

#include <cmath>

namespace {
const QColor textColor(0x200000);
const QColor headingColor(0x500000);

QString asWritten(const QString &text)
{
    // Escaped, so that "<" and "&" never open markup; TextField turns the line breaks
    // into breaks of the HTML.
    return text.toHtmlEscaped();
}
}

ComponantThrowText::ComponantThrowText(const QString &textString, double textWidth, double textHeight,
                                       double scaleFactor, double defaultTextSize, bool isInline, const QString &,
                                       bool generatorText, QGraphicsItem *parent)
    : Sprite(parent), textString(textString), textWidth(textWidth), textHeight(textHeight), sf(scaleFactor),
      defaultTextSize(defaultTextSize), isInline(isInline), generatorText(generatorText)
{
}

// Generator text ignores the scale factor: size 16 at scale 1.5 is 24 normally and stays 16 there.
int ComponantThrowText::textSize() const
{
    return int(std::lround(generatorText ? defaultTextSize : defaultTextSize * sf));
}

double ComponantThrowText::headingSize() const
{
    return isInline ? 0 : (defaultTextSize + 8) * sf;
}

QString ComponantThrowText::heading() const
{
    if (isInline)
        return QString();
    QString text = textString;
    // The pair is replaced before the lone "\r"; the other way round, "\r\n" would turn into two
    // breaks and leave an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.section(QLatin1Char('\n'), 0, 0);
}

double ComponantThrowText::stripY() const
{
    return scroller ? scroller->strip()->y() : 0;
}

bool ComponantThrowText::isThrowing() const
{
    return scroller && scroller->isThrowing();
}

double ComponantThrowText::contentHeight() const
{
    return scroller ? scroller->contentHeight() : 0;
}

// "Title\nBody" becomes a heading block and a body block, and the break between them is dropped
// because the blocks already separate them. Text without a break is all heading.
QString ComponantThrowText::markup(const QString &text, double headingSize)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString body = QStringLiteral("<div style=\"white-space:pre-wrap;\">%1</div>");
    if (headingSize <= 0)
        return body.arg(asWritten(t));
    const qsizetype cut = t.indexOf(QLatin1Char('\n'));
    const QString head = cut < 0 ? t : t.left(cut);
    const QString rest = cut < 0 ? QString() : t.mid(cut + 1);
    // Font pixel sizes are whole numbers; the heading's is rounded at the last step.
    QString html = QStringLiteral("<div align=\"center\" style=\"white-space:pre-wrap;\">"
                                  "<span style=\"font-size:%1px; color:%2;\">%3</span></div>")
                       .arg(std::max(1L, std::lround(headingSize)))
                       .arg(headingColor.name(), asWritten(head));
    if (cut >= 0)
        html += body.arg(asWritten(rest));
    return html;
}

void ComponantThrowText::addedToDisplay()
{
    // The 120 scaled units taken off shorten the window: textHeight 600 at scale 1 leaves 480.
    const QRectF window =
        isInline ? QRectF(0, 15 * sf, textWidth, textHeight) : QRectF(0, 15 * sf, textWidth, textHeight - 120 * sf);
    if (!isInline) {
        Sprite *panel = UiArt::makeIfDrawn(QStringLiteral("FieldBright"));
        if (panel) {
            panel->setWidth(textWidth);
            panel->setHeight(textHeight + 100 * sf);
            panel->setPos(0, -200 * sf);
            addChild(panel);
        }
    }

    scroller = new ThrowScroller(window);
    addChild(scroller);
    Sprite *strip = scroller->strip();

    field = new TextField;
    field->setName(QStringLiteral("text"));
    field->setMultiline(true);
    // The 60 covers the 30 pixel margin on both sides, the left one coming from the field's
    // position.
    field->setBoxWidth(std::max(0.0, window.width() - 60));
    field->setFont(Fonts::body, textSize());
    field->setColor(textColor);
    field->setAlignment(Qt::AlignLeft);
    field->setHtmlText(markup(textString, headingSize()));
    field->setPos(30, 30);
    strip->addChild(field);
    // Laid out once; moving the strip only moves its cached picture.
    strip->setCacheMode(QGraphicsItem::DeviceCoordinateCache);

    // Measured after width, font and text are set, since the wrapped height depends on all three.
    const double h = field->textHeight();
    // The larger allowance wins: at scale 1 it is the field's 30 pixel top offset, at scale 2 it
    // is 40.
    scroller->setContentHeight(std::max(30 + h, h + 20 * sf));
    scroller->setLowerSlack(20 * sf);
}
