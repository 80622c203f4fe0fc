#pragma once

#include "platform/Sprite.h"

#include <QString>

class TextField;
class ThrowScroller;

// A long text in a fixed window, scrolled by dragging and flicking like the
// flick-scrolled list, with nothing to tap. The text is shown as written: markup
// characters stay characters and every line break stays a line break. Unless the
// widget is inline, the first line is a centred heading over a bright panel.
// Built when first on the display.
class ComponantThrowText : public Sprite
{
    Q_OBJECT

public:
    // defaultFont is kept for the callers that name one: every text is set in the body face.
    ComponantThrowText(const QString &textString, double textWidth, double textHeight, double scaleFactor,
                       double defaultTextSize = 22, bool isInline = false,
                       const QString &defaultFont = QStringLiteral("Font3"), bool generatorText = false,
                       QGraphicsItem *parent = nullptr);

    // Read-outs of what is shown (valid once on the display).
    TextField *textField() const { return field; }
    int textSize() const;
    double headingSize() const; // 0 when inline
    QString heading() const;    // "" when inline
    double stripY() const;
    bool isThrowing() const;
    // The scroll range: how far the strip's content reaches below its origin.
    double contentHeight() const;

    // The HTML that shows `text` as written, with its first line as a heading of
    // the given size and colour when headingSize > 0.
    static QString markup(const QString &text, double headingSize);

protected:
    void addedToDisplay() override;

private:
    QString textString;
    double textWidth, textHeight, sf, defaultTextSize;
    bool isInline, generatorText;
    TextField *field = nullptr;
    ThrowScroller *scroller = nullptr;
};
