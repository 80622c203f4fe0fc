#pragma once

#include "platform/Sprite.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTransform>

#include <memory>

class QGraphicsTextItem;

// A text on the display: plain or HTML, one line or several (word-wrapped within a box
// width), optionally editable with a restriction on the characters typed and a
// maximum length. Fonts are the embedded faces (Fonts::display, Fonts::text, Fonts::body).
// Remote or user text is always set with setText (plain): it is never read as markup.
// HTML set with setHtmlText keeps its line breaks ("\n" becomes a line break).
// A one-line field with a box shows nothing outside it: a longer text is cut at the
// box, and while it is typed in, it scrolls so that the caret stays in view. A
// multi-line field given a box height does the same downward: it shows no more than
// its box, scrolls by the wheel and by a drag, and keeps the caret in view while typed in.
class TextField : public Sprite
{
    Q_OBJECT

public:
    // Why typed or pasted characters were left out.
    enum class Refusal { Character, Length };
    Q_ENUM(Refusal)

    explicit TextField(QGraphicsItem *parent = nullptr);

    void setText(const QString &plain);
    // The plain text shown (or typed). A multi-line field reports its line breaks as
    // "\r"; setText takes "\r", "\n" or "\r\n" as a line break.
    QString text() const;
    void setHtmlText(const QString &html);

    void setFont(const QString &family, double pixelSize, bool bold = false);
    QFont font() const;
    void setColor(const QColor &color);
    QColor color() const;
    // Horizontal alignment within the box width (Qt::AlignLeft, AlignHCenter, AlignRight).
    void setAlignment(Qt::Alignment alignment);
    // The box: width 0 sizes the field to its text (one line); with a width the text
    // is aligned within it, and with multiline it wraps there.
    void setBoxWidth(double width);
    double boxWidth() const;
    void setMultiline(bool on);
    bool isMultiline() const;
    // The height a multi-line field shows at most; 0 (the default) grows with the text.
    void setBoxHeight(double height);
    double boxHeight() const;
    // How far a multi-line text is scrolled up under its box, and how far it can be.
    double scrollPosition() const;
    double maxScrollPosition() const;
    void setScrollPosition(double y);

    // Editing; an editable field takes the keyboard focus with setFocus(). `restrict`
    // lists the characters that may be typed (or pasted), as the inside of a
    // regular-expression character class ("0-9", "A-Za-z0-9 _.\\-"); empty: any.
    // Programmatic texts are not restricted.
    void setEditable(bool on);
    bool isEditable() const;
    void setRestrict(const QString &characterClass);
    void setMaxChars(int count); // 0: no limit

    // A one-line text wider than its box (less `margin`) is set smaller, down to
    // `smallestSize` pixels, until it fits, rather than being cut off at the box. It
    // keeps doing so for every text set or typed later, from the size it was given.
    void shrinkToBox(double margin = 0, int smallestSize = 8);

    // The size of the text as laid out (its box, when one is set).
    double textWidth() const;
    double textHeight() const;
    // From the top of the field to the first line's baseline.
    double ascent() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

signals:
    void textEdited(const QString &text);
    // Typing or pasting brought characters the field left out: those the restriction
    // refuses (Character, before any cut to length), or those past the maximum (Length).
    void inputRefused(TextField::Refusal why, const QString &characters);
    void focusIn();
    void focusOut();
    // A key or a press is about to reach an editable field (before it changes anything).
    void editingStarts();

private:
    friend class TextFieldItem;
    void syncItem();
    void contentsChanged();
    void relayout();
    void renderLine(double x, const QTransform &transform, qreal devicePixelRatio);
    bool clipsToBox() const;
    bool clipsBelow() const;
    void fitToBox();
    void keepCursorInView();
    void keepCaretLineInView();
    bool scrollByWheel(double steps);
    void beginDrag(QPointF at);
    bool dragTo(QPointF at);
    void endDrag();
    struct Private;
    std::shared_ptr<Private> d;
};
